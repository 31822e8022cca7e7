#pragma once

#include "engine/base/Value.hpp"

#include <functional>
#include <optional>
#include <string>

namespace engine {

/// Files of the game: the read-only resource root (pictures, sounds, layouts, ...) and
/// the writable folder (saves and the settings store). Relative names are looked up in
/// the resource root; writes go to full paths, built with `getWritablePath()`.
class FileUtils {
public:
    /// Resource root used until `setResourceRoot` is called, relative to the working folder.
    static constexpr const char* DEFAULT_RESOURCE_ROOT = "build/assets";

    /// The writable folder used until `setWritablePath` is called, from the environment as
    /// it is now: `$XDG_DATA_HOME/orbolo/` when that is absolute, else `~/.local/share/orbolo/`.
    static std::string getDefaultWritablePath();

    /// The process-wide file utilities.
    static FileUtils* getInstance();

    /// Sets the resource root (default "build/assets"; the host passes --assets); copies it.
    void setResourceRoot(const std::string& path);
    /// The resource root as set.
    const std::string& getResourceRoot() const { return _resourceRoot; }
    /// Sets the writable folder (made absolute, so its full paths never read as resource
    /// names) and creates it if missing; false when it cannot be created. Default
    /// `$XDG_DATA_HOME/orbolo` (or `~/.local/share/orbolo`), created by the first write into
    /// it; the host passes --data-dir.
    bool setWritablePath(const std::string& path);
    /// The writable folder, an absolute path ending in "/".
    const std::string& getWritablePath() const { return _writablePath; }

    /// Full path of a resource: absolute paths are kept, relative ones are joined to the root.
    std::string fullPathForFilename(const std::string& filename) const;
    /// True when the file exists (relative names in the resource root).
    bool isFileExist(const std::string& filename) const;
    /// Whole file as bytes (relative names in the resource root), or nothing when it cannot be read.
    std::optional<std::string> getDataFromFile(const std::string& filename) const;
    /// Whole file as text, or empty text when it cannot be read.
    std::string getStringFromFile(const std::string& filename) const;

    /// Writes `data` to `fullPath` atomically (temporary file in the same folder, fsync, rename,
    /// fsync of the folder): afterwards the file holds either its old or its new contents,
    /// never a mix. Creates the folder when missing. False on failure.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    /// Removes a file; false when it did not exist or could not be removed.
    bool removeFile(const std::string& fullPath) const;

    /// Points of an atomic write at which the write hook is asked whether to go on.
    enum class WriteStep {
        WRITTEN, ///< the temporary file holds the new bytes, not yet synced
        SYNCED,  ///< the temporary file is synced, not yet renamed over the target
    };
    /// Answers whether the write of `fullPath` goes on past `step`; false makes it fail there
    /// as a full disk or an I/O error would (the temporary file is removed, the target kept).
    using WriteHook = std::function<bool(WriteStep step, const std::string& fullPath)>;
    /// Installs (or, with an empty function, removes) the write hook; copies it. For fault tests.
    void setWriteHook(WriteHook hook);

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
    /// The root value of a property list file; null when it cannot be read or parsed.
    Value readPropertyList(const std::string& filename) const;

    std::string _resourceRoot;
    std::string _writablePath;
    WriteHook _writeHook;
};

} // namespace engine
