// Files: where the game's read-only assets are found and where it may write.
//
// Usage: the host adds one or more asset roots (the Android project's asset folder on
// desktop and headless) and sets the writable directory. readAsset("home.png") looks the
// name up in each root in order. Does not: watch files, cache contents, or accept names
// that climb out of a root ("..", absolute paths) - such names are refused with a reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileBytes {
    std::vector<std::uint8_t> bytes;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

class FileSystem {
public:
    // Reading more than this from one asset is refused: nothing the game ships is near it.
    static constexpr std::size_t kMaxAssetBytes = 64u * 1024u * 1024u;

    void addAssetRoot(std::string root);
    void clearAssetRoots();
    const std::vector<std::string>& assetRoots() const { return roots_; }

    // Full path of an existing asset, or nullopt.
    std::optional<std::string> findAsset(std::string_view name) const;
    // Index (in assetRoots()) of the first root holding the asset, or nullopt.
    std::optional<std::size_t> findAssetRoot(std::string_view name) const;
    FileBytes readAsset(std::string_view name) const;

    void setWritableDir(std::string dir) { writableDir_ = std::move(dir); }
    const std::string& writableDir() const { return writableDir_; }

    static FileBytes readFile(const std::string& path, std::size_t limit = kMaxAssetBytes);
    // Writes `bytes` to `path` whole or not at all: a temporary file beside it, then rename.
    static std::string writeFileAtomically(const std::string& path,
                                           const std::vector<std::uint8_t>& bytes);

private:
    std::vector<std::string> roots_;
    std::string writableDir_;
};

bool isSafeAssetName(std::string_view name);

}  // namespace engine
