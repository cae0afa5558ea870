/*
 * Resolves asset names against an ordered search list and reads or writes whole files. Folders on
 * disk are tried before asset sources, and a name is checked before it is joined to any path. The
 * lists as added are kept apart from the lists actually searched, so the latter can be rebuilt
 * once a class folder is chosen, and roots or sources added later still get theirs. Reads come
 * back as bytes or as a code with a message; writes return an empty string on success and a reason
 * otherwise.
 */
#include "engine/base/Files.h"

#include <array>       // Required for: std::array
#include <cerrno>      // Required for: errno
#include <cstdio>      // Required for: std::fopen, std::fread, std::rename, std::remove
#include <cstring>     // Required for: std::strerror
#include <filesystem>  // Required for: std::filesystem::status, std::filesystem::file_size
#include <memory>      // Required for: std::unique_ptr

namespace engine {

// The switch has no default, so a compiler can warn when a new FileError lacks a text; the last
// return covers values outside the enum.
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

// Checks the name part by part between slashes, so "a..b/c.png" passes while "a/../c.png" and
// "a//c.png" are refused.
bool isSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    // A path handed on through c_str() ends at the first NUL, so such a name would be checked as
    // one path and opened as another.
    if (name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The test is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the name's size, and finds an empty part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part == ".." || part.empty()) return false;
        start = end + 1;
    }
    return true;
}

namespace {

// A source seen through one of its folders: "x.png" is the source's "folder/x.png".
class FolderOfSource final : public AssetSource {
public:
    // Keeps a reference to the source, not a copy, so the source must outlive this view.
    FolderOfSource(const AssetSource& source, std::string folder) : source_(source), prefix_(std::move(folder) + "/") {}
    std::optional<std::string> locate(std::string_view name) const override { return source_.locate(inside(name)); }
    FileBytes read(std::string_view name, std::size_t limit) const override { return source_.read(inside(name), limit); }
    bool hasFolder(std::string_view folder) const override { return source_.hasFolder(inside(folder)); }

private:
    std::string inside(std::string_view name) const { return prefix_ + std::string(name); }
    const AssetSource& source_;
    std::string prefix_;
};

// With the error_code overload, a path that can't be looked at counts as no folder instead of
// throwing.
bool isFolderOnDisk(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace

// The class folder goes in ahead of its root so that its files win. The root is moved from last,
// since the lines before still need it.
void FileSystem::addAssetRoot(std::string root) {
    baseRoots_.push_back(root);
    if (!classFolder_.empty() && isFolderOnDisk(root + "/" + classFolder_)) roots_.push_back(root + "/" + classFolder_);
    roots_.push_back(std::move(root));
}

void FileSystem::addAssetOverlay(std::string folder) {
    // Inserting at the count keeps overlays ahead of all roots yet in the order added: the first
    // lands at 0, the second at 1, even when roots were added earlier.
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(overlayCount_++), std::move(folder));
}

void FileSystem::addAssetSource(const AssetSource& source) {
    baseSources_.push_back(&source);
    if (!classFolder_.empty() && source.hasFolder(classFolder_)) {
        // sources_ holds raw pointers to these views; each is allocated on its own, so its address
        // stays valid when classSources_ grows.
        classSources_.push_back(std::make_unique<FolderOfSource>(source, classFolder_));
        sources_.push_back(classSources_.back().get());
    }
    sources_.push_back(&source);
}

// Builds the new search lists in locals and assigns them only after the folder was found
// somewhere, so a refusal leaves the current search untouched.
bool FileSystem::useClassFolder(const std::string& folder) {
    if (!classFolder_.empty() || !isSafeAssetName(folder)) return false;
    std::vector<std::string> roots(roots_.begin(), roots_.begin() + static_cast<std::ptrdiff_t>(overlayCount_));
    std::vector<const AssetSource*> sources;
    std::vector<std::unique_ptr<AssetSource>> views;
    for (const std::string& root : baseRoots_) {
        if (isFolderOnDisk(root + "/" + folder)) roots.push_back(root + "/" + folder);
        roots.push_back(root);
    }
    for (const AssetSource* source : baseSources_) {
        if (source->hasFolder(folder)) {
            views.push_back(std::make_unique<FolderOfSource>(*source, folder));
            sources.push_back(views.back().get());
        }
        sources.push_back(source);
    }
    // Without a class folder on disk, the list holds just overlays and base roots. With one
    // overlay and two roots, a length of 3 means none was found, 4 means one root has it.
    if (views.empty() && roots.size() == overlayCount_ + baseRoots_.size()) return false;
    roots_ = std::move(roots);
    sources_ = std::move(sources);
    classSources_ = std::move(views);
    classFolder_ = folder;
    return true;
}

// A fresh FileSystem has no overlay and no class folder, so the usual search then covers the base
// lists alone.
FileBytes FileSystem::readBaseAsset(std::string_view name, std::size_t limit) const {
    FileSystem base;
    for (const std::string& root : baseRoots_) base.addAssetRoot(root);
    for (const AssetSource* source : baseSources_) base.addAssetSource(*source);
    return base.readAsset(name, limit);
}

std::optional<std::string> FileSystem::findAsset(std::string_view name) const {
    std::optional<std::size_t> at = findAssetRoot(name);
    if (!at) return std::nullopt;
    if (*at < roots_.size()) return roots_[*at] + "/" + std::string(name);
    // Places past the last root count into the sources: with three roots, place 4 is sources_[1].
    return sources_[*at - roots_.size()]->locate(name);
}

std::optional<std::size_t> FileSystem::findAssetRoot(std::string_view name) const {
    if (!isSafeAssetName(name)) return std::nullopt;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        std::string path = roots_[i] + "/" + std::string(name);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return i;
    }
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i]->locate(name)) return roots_.size() + i;
    return std::nullopt;
}

// The first place that holds the name decides. If reading there fails, that failure is returned
// and later places aren't tried.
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
    return FileBytes::failure(FileError::NotFound, "file not found");
}

FileBytes FileSystem::readFile(const std::string& path, std::size_t limit) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return FileBytes::failure(FileError::NotFound, "no such file");
    if (status.type() == std::filesystem::file_type::none) return FileBytes::failure(FileError::CannotInspect, "cannot look at it: " + ec.message());
    if (std::filesystem::is_directory(status)) return FileBytes::failure(FileError::IsFolder, "is a folder, not a file");
    if (!std::filesystem::is_regular_file(status)) return FileBytes::failure(FileError::NotRegularFile, "not a regular file");
    const std::string tooLarge = "file too large (more than " + std::to_string(limit) + " bytes)";
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > limit) return FileBytes::failure(FileError::TooLarge, tooLarge);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return FileBytes::failure(FileError::CannotOpen, std::string("cannot open: ") + std::strerror(errno));
    // The size above is only a hint: a file can grow between the check and the read, so the
    // read itself stops one chunk past the limit.
    FileBytes result;
    // When file_size fails it returns the largest uintmax_t, which must not reach reserve.
    if (!ec) result.bytes.reserve(static_cast<std::size_t>(size));
    std::array<std::uint8_t, 16 * 1024> chunk;
    while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
        // Compares with the room left, which can't wrap because the stored size never exceeds the
        // limit. With a limit of 20000, a first chunk of 16384 leaves 3616, so a file of exactly
        // 20000 bytes passes.
        if (got > limit - result.bytes.size()) return FileBytes::failure(FileError::TooLarge, tooLarge);
        result.bytes.insert(result.bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells a complete
    // read from a broken one.
    if (std::ferror(file.get())) return FileBytes::failure(FileError::ReadFailed, "read failed");
    return result;
}

std::string FileSystem::writeWholeFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return std::string("cannot create ") + path + ": " + std::strerror(errno);
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may fail to reach the file only at the flush or close, so both results count.
    // The close runs even after a failed write, to release the handle.
    int flushError = std::fflush(f);
    int closeError = std::fclose(f);
    if (!written || flushError != 0 || closeError != 0) {
        // The text is copied before remove, which may change errno.
        std::string reason = std::strerror(errno);
        std::remove(path.c_str());
        return "cannot write " + path + ": " + reason;
    }
    return {};
}

std::string FileSystem::writeFileAtomically(const std::string& path,
                                            const std::vector<std::uint8_t>& bytes) {
    // The temporary file sits in the target's own folder, so the rename doesn't have to cross file
    // systems. A leftover from an earlier run is emptied when it is opened for writing.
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
