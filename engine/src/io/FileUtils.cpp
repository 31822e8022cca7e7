#include "engine/io/FileUtils.hpp"

#include "engine/io/PropertyList.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* APP_FOLDER = "orbolo";

std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// $XDG_DATA_HOME when it is an absolute path (relative ones are to be ignored), else the
// home folder's .local/share.
std::string defaultDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    std::error_code ec;
    return (fs::current_path(ec) / ".local/share").string();
}

// Writes every byte, going on after short writes and interruptions.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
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
    ::close(fd);
    return ok;
}

bool ensureFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

std::string FileUtils::getDefaultWritablePath() {
    return withTrailingSlash(defaultDataHome() + "/" + APP_FOLDER);
}

FileUtils::FileUtils() : _resourceRoot(DEFAULT_RESOURCE_ROOT), _writablePath(getDefaultWritablePath()) {}

void FileUtils::setResourceRoot(const std::string& path) {
    _resourceRoot = path;
}

bool FileUtils::setWritablePath(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), ec);
    if (ec) return false;
    _writablePath = withTrailingSlash(absolute.lexically_normal().string());
    return ensureFolder(_writablePath);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (filename.front() == '/') return filename;
    return withTrailingSlash(_resourceRoot) + filename;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<std::string> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return getDataFromFile(filename).value_or(std::string());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') return false;
    fs::path target(fullPath);
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (!ensureFolder(folder)) return false;

    // A unique temporary name beside the target, so that the rename stays inside one file system.
    std::string temporary = fullPath + ".tmp-XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;

    auto proceed = [&](WriteStep step) { return !_writeHook || _writeHook(step, fullPath); };
    bool ok = writeAll(fd, data) && proceed(WriteStep::WRITTEN) && ::fsync(fd) == 0 && proceed(WriteStep::SYNCED);
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temporary.data(), fullPath.c_str()) != 0) {
        ::unlink(temporary.data());
        return false;
    }
    // The rename is durable only once the folder entry is on disk.
    return fsyncFolder(folder);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    return !fullPath.empty() && ::unlink(fullPath.c_str()) == 0;
}

void FileUtils::setWriteHook(WriteHook hook) {
    _writeHook = std::move(hook);
}

Value FileUtils::readPropertyList(const std::string& filename) const {
    std::optional<std::string> data = getDataFromFile(filename);
    if (!data) return {};
    return PropertyList::parse(*data).value_or(Value());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    Value root = readPropertyList(filename);
    return std::move(root.asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    Value root = readPropertyList(filename);
    return std::move(root.asValueVector());
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    return writeStringToFile(PropertyList::toXml(Value(map)), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const {
    return writeStringToFile(PropertyList::toXml(Value(vector)), fullPath);
}

} // namespace engine
