#pragma once

#include "engine/base/Value.hpp"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// Files of the game: the read-only resource root (pictures, sounds, layouts, ...) and
/// the writable folder (saves and the settings store). Relative names are looked up in
/// the resource root; writes go to full paths, built with `getWritablePath()`.
///
/// Every read takes regular files only, of at most `EngineConfig::MAX_FILE_BYTES`, and never
/// waits (a FIFO or a device counts as unreadable). A write or removal in the writable folder that
/// fails is said once on standard error (until that file is written again) and sent as the custom
/// event `WRITE_FAILED_EVENT`, so that the player can be told that progress is not being kept.
class FileUtils {
public:
    /// Resource root used until `setResourceRoot` is called, relative to the working folder.
    static constexpr const char* DEFAULT_RESOURCE_ROOT = "build/assets";
    /// Custom event sent after a write or removal in the writable folder failed; its user data is
    /// the `WriteFailure`, valid during the dispatch.
    static constexpr const char* WRITE_FAILED_EVENT = "FILE_WRITE_FAILED";
    /// What follows a file's name in the name of its temporary file during a write (then six
    /// random characters).
    static constexpr const char* TEMPORARY_INFIX = ".tmp-";
    /// What follows a file's name in the name of its damaged copy (then seconds since 1970).
    static constexpr const char* DAMAGED_INFIX = ".bad-";

    /// What a read found.
    enum class ReadStatus {
        READ,       ///< the whole file was read (and, for a dictionary, parsed)
        MISSING,    ///< nothing is there
        UNREADABLE, ///< something is there that cannot be used; the problem says why
    };
    /// The outcome of a read, as the two kinds of read share it.
    struct ReadOutcome {
        ReadStatus status = ReadStatus::MISSING;
        std::string problem; ///< why it could not be used, e.g. "a folder, not a file"

        /// Why nothing was read: "missing" or `problem`; empty for a read that worked.
        std::string failure() const { return status == ReadStatus::MISSING ? "missing" : problem; }
    };
    /// What reading a file found: its bytes when READ.
    struct FileRead : ReadOutcome {
        std::string data;
    };
    /// What reading a dictionary file found: the dictionary when READ. A file that is there but
    /// empty, not a property list or not a dictionary is UNREADABLE.
    struct MapRead : ReadOutcome {
        ValueMap map;
    };

    /// A write or removal that failed, as `WRITE_FAILED_EVENT` carries it.
    struct WriteFailure {
        std::string path;   ///< the full path of the file
        std::string reason; ///< why, e.g. "Read-only file system"
    };

    /// The writable folder used until `setWritablePath` is called, from the environment as
    /// it is now: `$XDG_DATA_HOME/orbolo/` when that is absolute, else `~/.local/share/orbolo/`.
    static std::string getDefaultWritablePath();

    /// The process-wide file utilities.
    static FileUtils* getInstance();

    /// Sets the resource root (default "build/assets"; the host passes --assets), made absolute
    /// against the working folder as it is now, so that a full path never reads as a resource name.
    void setResourceRoot(const std::string& path);
    /// The resource root: an absolute path ending in "/".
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
    /// True when the file exists and is a regular file (relative names in the resource root).
    bool isFileExist(const std::string& filename) const;
    /// Reads a whole file (relative names in the resource root): only a regular file of at most
    /// `EngineConfig::MAX_FILE_BYTES` reads; a FIFO, a device, a folder or a link to nothing is
    /// unreadable, and nothing blocks.
    FileRead readFile(const std::string& filename) const;
    /// Whole file as bytes (as `readFile`), or nothing when it cannot be read.
    std::optional<std::string> getDataFromFile(const std::string& filename) const;
    /// Whole file as text, or empty text when it cannot be read.
    std::string getStringFromFile(const std::string& filename) const;

    /// Writes `data` to `fullPath` atomically (temporary file in the same folder, fsync, rename,
    /// fsync of the folder): afterwards the file holds either its old or its new contents,
    /// never a mix. Creates the folder when missing. False on failure.
    bool writeStringToFile(const std::string& data, const std::string& fullPath);
    /// Removes a file; false when it did not exist or could not be removed.
    bool removeFile(const std::string& fullPath);
    /// Removes the temporary files ("PATH.tmp-XXXXXX") that writes of `fullPath` left beside it
    /// when the program was stopped in the middle of them. Each file's owner calls it at start.
    void removeStaleTemporaries(const std::string& fullPath) const;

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
    /// As `getValueMapFromFile`, saying what was found.
    MapRead readValueMap(const std::string& filename) const;
    /// Reads a dictionary the game keeps in the writable folder (a save, the settings store). A
    /// missing file reads as an empty map. So does one that is there but holds no dictionary
    /// (unreadable as `readFile`, empty, not a property list, another kind of root); it is first
    /// moved aside as "PATH.bad-SECONDS", which the next write cannot overwrite, keeping the newest
    /// `EngineConfig::DAMAGED_COPIES_KEPT` such copies, and this is said on standard error.
    ValueMap getValueMapKeepingDamaged(const std::string& fullPath);
    /// Reads a property list whose root is an array; empty when it is anything else.
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    /// Writes `map` as an XML property list, atomically. False on failure.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath);
    /// Writes `vector` as an XML property list, atomically. False on failure.
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath);

private:
    FileUtils();
    /// The root value of a property list file; null when it cannot be read or parsed.
    Value readPropertyList(const std::string& filename) const;
    /// Does the work of `writeStringToFile`; empty when it succeeded, otherwise why it failed.
    std::string writeAtomically(const std::string& data, const std::string& fullPath) const;
    /// Takes note of the outcome of a write or removal of `fullPath` (`problem` empty: it worked);
    /// failures in the writable folder are said and sent (see the class).
    void noteWrite(const std::string& fullPath, const std::string& problem);
    /// Moves the damaged `fullPath` aside and says so; `problem` is what is wrong with it.
    void setAsideDamaged(const std::string& fullPath, const std::string& problem);
    /// Removes all but the newest `EngineConfig::DAMAGED_COPIES_KEPT` damaged copies of `fullPath`.
    void removeOldDamagedCopies(const std::string& fullPath) const;

    std::string _resourceRoot;
    std::string _writablePath;
    WriteHook _writeHook;
    /// Files of the writable folder whose last write failed (said once until they are written).
    std::set<std::string> _failingWrites;
};

} // namespace engine
