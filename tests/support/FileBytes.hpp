#pragma once
// The whole content of a file as tests compare it, byte for byte.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

/// Every byte of `path`; empty when it cannot be read.
inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
