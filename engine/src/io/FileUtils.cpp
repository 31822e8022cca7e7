/*
 * Reads and writes whole files for the engine, with property list helpers on top. Relative names
 * are looked up under the resource root, and only regular files within a size limit are read.
 * Writes go to a temporary beside the target, which is synced and then renamed over it. The
 * outcome passes through noteWrite(), which remembers failing paths under the writable folder and
 * raises an event for each failure. A saved map that cannot be read can be moved aside under a
 * timestamped name, with older copies pruned.
 */
#include "engine/io/FileUtils.hpp"

#include "engine/EngineConfig.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/DeviceClock.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/PropertyList.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* APP_FOLDER = "orbolo";
/// Random characters `mkostemp` puts at the end of a temporary name.
constexpr const char* TEMPORARY_PATTERN = "XXXXXX";
// Must equal the number of X characters in the pattern, because isTemporaryOf() recognises
// leftovers by their exact length.
constexpr size_t TEMPORARY_RANDOM_LENGTH = 6;

std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

/// `path` made absolute against the working folder, normalised, ending in "/"; empty means ".".
std::string absoluteFolder(const std::string& path, std::error_code& ec) {
    // Normalising works on the text alone and does not resolve links: with /game as the working
    // folder, "a/../res" becomes "/game/res/".
    fs::path absolute = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), ec);
    return withTrailingSlash(absolute.lexically_normal().string());
}

// $XDG_DATA_HOME when it is an absolute path (relative ones are to be ignored), else the
// home folder's .local/share.
std::string defaultDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        // The password database is asked only when HOME is unset or relative. The entry belongs to
        // the C library, so its folder is copied into a string straight away.
        const passwd* entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    std::error_code ec;
    return (fs::current_path(ec) / ".local/share").string();
}

// Call it directly after the failing call, since any library call in between may change errno.
std::string errnoText() { return std::strerror(errno); }

FileUtils::FileRead unreadable(std::string problem) {
    FileUtils::FileRead read;
    read.status = FileUtils::ReadStatus::UNREADABLE;
    read.problem = std::move(problem);
    return read;
}

std::string tooLarge() { return "larger than " + std::to_string(EngineConfig::MAX_FILE_BYTES >> 20) + " MiB"; }

/// Why a file of this kind is not read, or empty when it is a regular file within the limit.
std::string refusal(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "a folder, not a file";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (static_cast<uint64_t>(info.st_size) > EngineConfig::MAX_FILE_BYTES) return tooLarge();
    return {};
}

/// Reads the open regular file `fd` to its end, refusing more than the limit.
FileUtils::FileRead readOpenFile(int fd, size_t expectedSize) {
    FileUtils::FileRead read;
    read.status = FileUtils::ReadStatus::READ;
    // The expected size only saves reallocations; the loop reads until end of file, so a file that
    // shrank or grew is still read as it is.
    read.data.reserve(expectedSize);
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable(errnoText());
        if (n == 0) return read;
        // A file that grows past the limit while it is read is refused as a large one is.
        if (read.data.size() + static_cast<size_t>(n) > EngineConfig::MAX_FILE_BYTES) {
            return unreadable(tooLarge());
        }
        read.data.append(buffer, static_cast<size_t>(n));
    }
}

// Writes every byte, going on after short writes and interruptions.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno. Giving it one here lets the caller report a cause
        // instead of a stale error, and leaving the loop avoids spinning without progress.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// File systems that cannot sync a folder answer EINVAL; that is not a failed write.
bool fsyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    // close() may overwrite errno, and writeAtomically() builds its message from it after this
    // returns.
    int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

/// Creates `folder` when missing; empty when it is there, otherwise why not.
std::string ensureFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder's presence decides, not the result of create_directories, which is also false
    // when the folder already existed.
    if (fs::is_directory(folder, ec)) return {};
    return "its folder \"" + folder + "\" cannot be made" + (ec ? ": " + ec.message() : std::string());
}

/// The seconds of a damaged copy's name "NAME.bad-SECONDS", or nothing when `name` is not one.
std::optional<long long> damagedCopySeconds(const std::string& name, const std::string& prefix) {
    // At least one character must follow the prefix, and all that follow must be digits:
    // "a.bad-1700" gives 1700, while "a.bad-" and "a.bad-17x" give nothing.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::string digits = name.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return std::strtoll(digits.c_str(), nullptr, 10);
}

bool isTemporaryOf(const std::string& name, const std::string& fileName) {
    std::string prefix = fileName + FileUtils::TEMPORARY_INFIX;
    return name.size() == prefix.size() + TEMPORARY_RANDOM_LENGTH && name.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

std::string FileUtils::getDefaultWritablePath() {
    return withTrailingSlash(defaultDataHome() + "/" + APP_FOLDER);
}

// The writable folder is only named here; writeAtomically() creates missing folders when something
// is saved.
FileUtils::FileUtils() : _writablePath(getDefaultWritablePath()) {
    setResourceRoot(DEFAULT_RESOURCE_ROOT);
}

void FileUtils::setResourceRoot(const std::string& path) {
    std::error_code ec;
    _resourceRoot = absoluteFolder(path, ec);
}

bool FileUtils::setWritablePath(const std::string& path) {
    std::error_code ec;
    std::string folder = absoluteFolder(path, ec);
    if (ec) return false;
    // The new path is kept even when its folder cannot be made and false is returned. Only a
    // failure to make the path absolute leaves the old one in place.
    _writablePath = folder;
    return ensureFolder(_writablePath).empty();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (filename.front() == '/') return filename;
    return _resourceRoot + filename;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    std::error_code ec;
    // Links are followed, so a link to a regular file counts as existing, while errors count as
    // not existing.
    return !path.empty() && fs::is_regular_file(path, ec);
}

FileUtils::FileRead FileUtils::readFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    struct stat info {};
    // lstat looks at the name itself, which separates a missing file from a link whose target is
    // gone. A missing name, or one below something that is not a folder, gives a default FileRead,
    // whereas a dangling link is reported as unreadable.
    if (path.empty() || ::lstat(path.c_str(), &info) != 0) {
        if (path.empty() || errno == ENOENT || errno == ENOTDIR) return {};
        return unreadable(errnoText());
    }
    bool link = S_ISLNK(info.st_mode);
    if (::stat(path.c_str(), &info) != 0) return unreadable(link && errno == ENOENT ? "a link to nothing" : errnoText());
    // Looked at before opening, so that a FIFO or a device is never opened at all.
    if (std::string refused = refusal(info); !refused.empty()) return unreadable(refused);
    // If the name has become a FIFO or a terminal since the check, O_NONBLOCK keeps the open from
    // waiting for a writer and O_NOCTTY keeps the terminal from becoming the controlling one.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return unreadable(errnoText());
    // The name may have been pointed elsewhere since: check what was opened.
    FileRead read;
    if (::fstat(fd, &info) != 0) {
        read = unreadable(errnoText());
    } else if (std::string refused = refusal(info); !refused.empty()) {
        read = unreadable(refused);
    } else {
        // The size comes from fstat on the open descriptor, not from the earlier look at the name.
        read = readOpenFile(fd, static_cast<size_t>(info.st_size));
    }
    ::close(fd);
    return read;
}

std::optional<std::string> FileUtils::getDataFromFile(const std::string& filename) const {
    FileRead read = readFile(filename);
    if (read.status != ReadStatus::READ) return std::nullopt;
    return std::move(read.data);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    // An empty file and a failed read look the same here; use readFile() to tell them apart.
    return getDataFromFile(filename).value_or(std::string());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) {
    std::string problem = writeAtomically(data, fullPath);
    noteWrite(fullPath, problem);
    return problem.empty();
}

// Returns an empty string on success, otherwise the reason. A failure before the rename leaves the
// old target untouched, but if only the last folder sync fails, the new contents are already in
// place although a problem is returned.
std::string FileUtils::writeAtomically(const std::string& data, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') return "not a file name";
    fs::path target(fullPath);
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (std::string problem = ensureFolder(folder); !problem.empty()) return problem;

    // A unique temporary name beside the target, so that the rename stays inside one file system.
    std::string temporary = fullPath + TEMPORARY_INFIX + TEMPORARY_PATTERN;
    // mkostemp replaces the X characters inside `temporary`, so the later rename and unlink use
    // the name actually created.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return errnoText();

    // A hook that returns false makes the step fail as an I/O error would; with no hook set, each
    // step goes ahead.
    auto proceed = [&](WriteStep step) {
        if (!_writeHook || _writeHook(step, fullPath)) return true;
        errno = EIO;
        return false;
    };
    std::string problem;
    // The chain stops at the first failure, so errno still belongs to that step. Syncing before
    // the rename matters: otherwise a crash could leave the target's name on data that had not
    // reached the disk.
    if (!writeAll(fd, data) || !proceed(WriteStep::WRITTEN) || ::fsync(fd) != 0 || !proceed(WriteStep::SYNCED)) {
        problem = errnoText();
    }
    // The descriptor is closed on failure too, and an earlier problem takes precedence over one
    // from close().
    if (::close(fd) != 0 && problem.empty()) problem = errnoText();
    // Within one file system rename replaces the target in a single step, so a reader finds either
    // the old contents or the new.
    if (problem.empty() && ::rename(temporary.data(), fullPath.c_str()) != 0) problem = errnoText();
    if (!problem.empty()) {
        ::unlink(temporary.data());
        return problem;
    }
    // The rename is durable only once the folder entry is on disk.
    return fsyncFolder(folder) ? std::string() : errnoText();
}

void FileUtils::noteWrite(const std::string& fullPath, const std::string& problem) {
    // Plain prefix matching is enough because _writablePath ends in "/": "/data/game/" does not
    // match "/data/game2/save".
    if (fullPath.compare(0, _writablePath.size(), _writablePath) != 0) return;
    if (problem.empty()) {
        // Forgetting the path after a success means that a later failure is logged again.
        _failingWrites.erase(fullPath);
        return;
    }
    // insert() reports true only for a path not yet marked as failing, so the warning appears once
    // per run of failures, while the event below is sent for each of them.
    if (_failingWrites.insert(fullPath).second) {
        Log::warn("cannot save \"" + fullPath + "\": " + problem + " (the game goes on and tries again at each save)");
    }
    // This lives on the stack and is passed by pointer, so a listener that needs it later must
    // copy it.
    WriteFailure failure{fullPath, problem};
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(WRITE_FAILED_EVENT, &failure);
}

bool FileUtils::removeFile(const std::string& fullPath) {
    if (fullPath.empty()) return false;
    if (::unlink(fullPath.c_str()) == 0) {
        // Removing a file also clears its failing mark, since nothing is left there to save.
        noteWrite(fullPath, {});
        return true;
    }
    // Nothing to remove is no failure to report.
    if (errno != ENOENT) noteWrite(fullPath, errnoText());
    return false;
}

// Must not run while a write to the same path is under way, because that write's temporary matches
// as well. A folder that cannot be opened gives an empty iteration.
void FileUtils::removeStaleTemporaries(const std::string& fullPath) const {
    fs::path target(fullPath);
    std::string fileName = target.filename().string();
    if (fileName.empty()) return;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), ec)) {
        std::error_code kind;
        if (isTemporaryOf(entry.path().filename().string(), fileName) && !entry.is_directory(kind)) {
            ::unlink(entry.path().c_str());
        }
    }
}

void FileUtils::setWriteHook(WriteHook hook) {
    _writeHook = std::move(hook);
}

Value FileUtils::readPropertyList(const std::string& filename) const {
    std::optional<std::string> data = getDataFromFile(filename);
    if (!data) return {};
    // A missing file, an unreadable one and malformed contents all end up as a null Value here.
    return PropertyList::parse(*data).value_or(Value());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    Value root = readPropertyList(filename);
    return std::move(root.asValueMap());
}

FileUtils::MapRead FileUtils::readValueMap(const std::string& filename) const {
    FileRead file = readFile(filename);
    MapRead read;
    read.status = file.status;
    read.problem = file.problem;
    if (file.status != ReadStatus::READ) return read;
    std::optional<Value> root = PropertyList::parse(file.data);
    // The map is filled only when the root is a dictionary. A list whose root is an array parses
    // well but is reported as "not a dictionary", and an empty file gets its own wording.
    if (root && root->getType() == Value::Type::MAP) {
        read.map = std::move(root->asValueMap());
        return read;
    }
    read.status = ReadStatus::UNREADABLE;
    read.problem = file.data.empty() ? "empty" : root ? "not a dictionary" : "not a property list";
    return read;
}

ValueMap FileUtils::getValueMapKeepingDamaged(const std::string& fullPath) {
    MapRead read = readValueMap(fullPath);
    // Unreadable also covers folders and files over the limit, so those are moved aside as well.
    // The caller then gets an empty map and can start afresh.
    if (read.status == ReadStatus::UNREADABLE) setAsideDamaged(fullPath, read.problem);
    return std::move(read.map);
}

void FileUtils::setAsideDamaged(const std::string& fullPath, const std::string& problem) {
    // The copy is named after the time; a name already taken moves on to the next second.
    std::string copy;
    struct stat info {};
    // rename() would replace an existing copy, so a free name is sought first: if seconds 1000 and
    // 1001 are taken, 1002 is used. lstat also notices names that are dangling links.
    for (int64_t seconds = DeviceClock::now();; ++seconds) {
        copy = fullPath + DAMAGED_INFIX + std::to_string(seconds);
        if (::lstat(copy.c_str(), &info) != 0) break;
    }
    std::string said = "\"" + fullPath + "\" cannot be read (" + problem + ")";
    // If the move fails, the file stays where it is and older copies are not pruned.
    if (::rename(fullPath.c_str(), copy.c_str()) != 0) {
        Log::warn(said + " and cannot be moved aside: " + errnoText());
        return;
    }
    Log::warn(said + "; it is kept as \"" + copy + "\" and the game starts without it");
    removeOldDamagedCopies(fullPath);
}

void FileUtils::removeOldDamagedCopies(const std::string& fullPath) const {
    fs::path target(fullPath);
    std::string prefix = target.filename().string() + DAMAGED_INFIX;
    std::vector<std::pair<long long, fs::path>> copies;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), ec)) {
        if (auto seconds = damagedCopySeconds(entry.path().filename().string(), prefix)) {
            copies.emplace_back(*seconds, entry.path());
        }
    }
    // Sorted by number with the newest first, so the loop below starts at the first copy beyond
    // the limit. Were two kept, stamps 30, 20 and 10 would lose only 10.
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // remove_all is used because a copy may be a folder that was moved aside under this name.
    for (size_t i = EngineConfig::DAMAGED_COPIES_KEPT; i < copies.size(); ++i) fs::remove_all(copies[i].second, ec);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    Value root = readPropertyList(filename);
    return std::move(root.asValueVector());
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) {
    // Saved as XML through writeStringToFile(), so the same temporary, rename and failure
    // reporting apply.
    return writeStringToFile(PropertyList::toXml(Value(map)), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) {
    return writeStringToFile(PropertyList::toXml(Value(vector)), fullPath);
}

} // namespace engine
