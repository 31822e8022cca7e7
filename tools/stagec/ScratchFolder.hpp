#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace stagec {

/// A fresh folder under the system's temporary folder, removed with all it holds when the object
/// goes away: a worker's data folder, the stage file of a verification.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stagec-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) _path = made;
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!_path.empty()) std::filesystem::remove_all(_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// The folder; empty when it could not be made.
    const std::string& path() const { return _path; }
    /// Full path of `name` inside it.
    std::string file(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

} // namespace stagec
