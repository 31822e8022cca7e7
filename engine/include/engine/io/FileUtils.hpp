#pragma once

#include "engine/base/Value.hpp"

#include <optional>
#include <string>

namespace engine {

/// Files of the game: the read-only resource root (pictures, sounds, layouts, ...) and
/// the writable folder (saves and the settings store). Relative names are looked up in
/// the resource root; writes go to full paths, built with `getWritablePath()`.
class FileUtils {
public:
    /// The process-wide file utilities.
    static FileUtils* getInstance();

    /// Sets the resource root (default "build/assets"; the host passes --assets).
    void setResourceRoot(const std::string& path);
    const std::string& getResourceRoot() const { return _resourceRoot; }
    /// Sets the writable folder; it is created if missing. Default `$XDG_DATA_HOME/orbolo`
    /// (or `~/.local/share/orbolo`); the host passes --data-dir.
    void setWritablePath(const std::string& path);
    /// The writable folder, ending in "/".
    const std::string& getWritablePath() const { return _writablePath; }

    /// Full path of a resource: absolute paths are kept, relative ones are joined to the root.
    std::string fullPathForFilename(const std::string& filename) const;
    /// True when the file exists (relative names in the resource root).
    bool isFileExist(const std::string& filename) const;
    /// Whole file as bytes, or nothing when it cannot be read.
    std::optional<std::string> getDataFromFile(const std::string& filename) const;
    /// Whole file as text, or empty text when it cannot be read.
    std::string getStringFromFile(const std::string& filename) const;

    /// Writes `data` to `fullPath` atomically (temporary file, fsync, rename): afterwards the
    /// file holds either its old or its new contents, never a mix. False on failure.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    /// Removes a file; false when it did not exist or could not be removed.
    bool removeFile(const std::string& fullPath) const;

    /// Reads an XML (or binary) property list whose root is a dictionary. A missing, empty
    /// or broken file, or one whose root is not a dictionary, reads as an empty map.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    /// Reads a property list whose root is an array; empty when it is anything else.
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    /// Writes `map` as an XML property list, atomically. False on failure.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;
    /// Writes `vector` as an XML property list, atomically. False on failure.
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const;

private:
    FileUtils();

    std::string _resourceRoot;
    std::string _writablePath;
};

} // namespace engine
