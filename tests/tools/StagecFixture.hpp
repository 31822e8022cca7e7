#pragma once
// A test of the stage compiler as a program: runs it in a child process over files of a
// temporary folder of the test's own.
#include "support/ChildProcess.hpp"
#include "support/FileBytes.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class StagecFixture : public ::testing::Test {
protected:
    /// Runs stagec with `arguments`.
    static ChildProcess::Result stagec(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), ORBOLO_STAGEC);
        return ChildProcess::run(arguments);
    }
    /// Writes `bytes` to the folder's file `name` and gives its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(_folder.file(name), std::ios::binary) << bytes;
        return _folder.file(name);
    }
    /// The bytes of the folder's file `name` (empty when it cannot be read).
    std::string read(const std::string& name) const {
        return readBytes(_folder.file(name));
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(_folder.file(name)); }

    TempFolder _folder;
};
