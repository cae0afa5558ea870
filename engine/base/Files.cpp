#include "engine/base/Files.h"

#include <cerrno>
#include <cstdio>   // Required for: std::rename, std::remove
#include <cstring>  // Required for: std::strerror
#include <filesystem>
#include <fstream>

namespace engine {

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

void FileSystem::clearAssetRoots() { roots_.clear(); }

std::optional<std::string> FileSystem::findAsset(std::string_view name) const {
    std::optional<std::size_t> root = findAssetRoot(name);
    if (!root) return std::nullopt;
    return roots_[*root] + "/" + std::string(name);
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

FileBytes FileSystem::readAsset(std::string_view name) const {
    if (!isSafeAssetName(name)) return {{}, "not a plain asset name"};
    std::optional<std::string> path = findAsset(name);
    if (!path) return {{}, "file not found"};
    return readFile(*path);
}

FileBytes FileSystem::readFile(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, std::string("cannot open: ") + std::strerror(errno)};
    in.seekg(0, std::ios::end);
    std::streamoff length = in.tellg();
    if (length < 0) return {{}, "cannot read size"};
    if (static_cast<std::uintmax_t>(length) > limit) return {{}, "file too large"};
    in.seekg(0, std::ios::beg);
    FileBytes result;
    result.bytes.resize(static_cast<size_t>(length));
    if (length > 0 && !in.read(reinterpret_cast<char*>(result.bytes.data()), length))
        return {{}, "read failed"};
    return result;
}

std::string FileSystem::writeFileAtomically(const std::string& path,
                                            const std::vector<std::uint8_t>& bytes) {
    std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return std::string("cannot create ") + temp + ": " + std::strerror(errno);
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int flushError = std::fflush(f);
    int closeError = std::fclose(f);
    if (!written || flushError != 0 || closeError != 0) {
        std::string reason = std::strerror(errno);
        std::remove(temp.c_str());
        return "cannot write " + temp + ": " + reason;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::string reason = std::strerror(errno);
        std::remove(temp.c_str());
        return "cannot rename " + temp + " to " + path + ": " + reason;
    }
    return {};
}

}  // namespace engine
