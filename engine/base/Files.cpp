#include "engine/base/Files.h"

#include <array>       // Required for: std::array
#include <cerrno>      // Required for: errno
#include <cstdio>      // Required for: std::fopen, std::fread, std::rename, std::remove
#include <cstring>     // Required for: std::strerror
#include <filesystem>  // Required for: std::filesystem::status, std::filesystem::file_size
#include <memory>      // Required for: std::unique_ptr

namespace engine {
namespace {

std::string notAFile(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::fifo: return "is a FIFO, not a file";
        case std::filesystem::file_type::socket: return "is a socket, not a file";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block: return "is a device, not a file";
        default: return "not a regular file";
    }
}

}  // namespace

const char* toString(FileError code) {
    switch (code) {
        case FileError::None: return "none";
        case FileError::UnsafeName: return "unsafe name";
        case FileError::NotFound: return "not found";
        case FileError::CannotInspect: return "cannot inspect";
        case FileError::IsFolder: return "is a folder";
        case FileError::NotRegularFile: return "not a regular file";
        case FileError::TooLarge: return "too large";
        case FileError::CannotOpen: return "cannot open";
        case FileError::ReadFailed: return "read failed";
    }
    return "unknown";
}

bool isSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    if (name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part == ".." || part.empty()) return false;
        start = end + 1;
    }
    return true;
}

void FileSystem::addAssetRoot(std::string root) { roots_.push_back(std::move(root)); }

std::optional<std::string> FileSystem::findAsset(std::string_view name) const {
    if (std::optional<std::size_t> root = findAssetRoot(name)) return roots_[*root] + "/" + std::string(name);
    if (!isSafeAssetName(name)) return std::nullopt;
    for (const AssetSource* source : sources_)
        if (std::optional<std::string> located = source->locate(name)) return located;
    return std::nullopt;
}

std::optional<std::size_t> FileSystem::findAssetRoot(std::string_view name) const {
    if (!isSafeAssetName(name)) return std::nullopt;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        std::string path = roots_[i] + "/" + std::string(name);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return i;
    }
    return std::nullopt;
}

FileBytes FileSystem::readAsset(std::string_view name, std::size_t limit) const {
    if (!isSafeAssetName(name)) return FileBytes::failure(FileError::UnsafeName, "not a plain asset name");
    for (const std::string& root : roots_) {
        std::string path = root + "/" + std::string(name);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return readFile(path, limit);
    }
    // A source's assets are no files (an APK's): the source reads them itself.
    for (const AssetSource* source : sources_)
        if (source->locate(name)) return source->read(name, limit);
    // Something that is no file in the asset's place (a folder, a FIFO) is named for what it
    // is: "file not found" would send someone looking for a file that is there.
    for (const std::string& root : roots_) {
        std::error_code ec;
        std::filesystem::file_status status = std::filesystem::symlink_status(root + "/" + std::string(name), ec);
        if (status.type() != std::filesystem::file_type::not_found && status.type() != std::filesystem::file_type::none)
            return readFile(root + "/" + std::string(name), limit);
    }
    return FileBytes::failure(FileError::NotFound, "file not found");
}

FileBytes FileSystem::readFile(const std::string& path, std::size_t limit) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return FileBytes::failure(FileError::NotFound, "no such file");
    if (status.type() == std::filesystem::file_type::none) return FileBytes::failure(FileError::CannotInspect, "cannot look at it: " + ec.message());
    if (std::filesystem::is_directory(status)) return FileBytes::failure(FileError::IsFolder, "is a folder, not a file");
    if (!std::filesystem::is_regular_file(status)) return FileBytes::failure(FileError::NotRegularFile, notAFile(status.type()));
    const std::string tooLarge = "file too large (more than " + std::to_string(limit) + " bytes)";
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > limit) return FileBytes::failure(FileError::TooLarge, tooLarge);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return FileBytes::failure(FileError::CannotOpen, std::string("cannot open: ") + std::strerror(errno));
    // The size above is only a hint: a file can grow between the check and the read, so the
    // read itself stops one chunk past the limit.
    FileBytes result;
    if (!ec) result.bytes.reserve(static_cast<std::size_t>(size));
    std::array<std::uint8_t, 16 * 1024> chunk;
    while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
        if (got > limit - result.bytes.size()) return FileBytes::failure(FileError::TooLarge, tooLarge);
        result.bytes.insert(result.bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    }
    if (std::ferror(file.get())) return FileBytes::failure(FileError::ReadFailed, "read failed");
    return result;
}

std::string FileSystem::writeWholeFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return std::string("cannot create ") + path + ": " + std::strerror(errno);
    // The first failure's errno is the reason (a full disk, a file size limit); the calls
    // after it may fail again and set errno to something else, or to nothing.
    int reason = 0;
    auto failed = [&reason](bool ok) {
        if (!ok && reason == 0) reason = errno != 0 ? errno : EIO;
        return !ok;
    };
    errno = 0;
    failed(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    failed(std::fflush(f) == 0);
    failed(std::fclose(f) == 0);
    if (reason != 0) {
        std::remove(path.c_str());
        return "cannot write " + path + ": " + std::strerror(reason);
    }
    return {};
}

std::string FileSystem::writeFileAtomically(const std::string& path,
                                            const std::vector<std::uint8_t>& bytes) {
    std::string temp = path + ".part";
    std::string error =
        writeWholeFile(temp, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!error.empty()) return error;
#ifdef __EMSCRIPTEN__
    // The web's in-memory file system keeps a file that a rename replaces in its name table,
    // bytes and all, for the life of the page (a photo's worth a capture). Removed first,
    // it goes; the page's files die with the page anyway, so nothing durable is risked.
    std::remove(path.c_str());
#endif
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::string reason = std::strerror(errno);
        std::remove(temp.c_str());
        return "cannot rename " + temp + " to " + path + ": " + reason;
    }
    return {};
}

}  // namespace engine
