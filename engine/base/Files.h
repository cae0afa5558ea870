// Files: where the game's read-only assets are found and where it may write.
//
// Usage: the host adds one or more asset roots (the Android project's asset folder on
// desktop and headless) and sets the writable directory. readAsset("home.png") looks the
// name up in each root in order, then in each asset source a host added (Android's APK,
// whose assets are no files). The search order, first to last:
//   1. overlays (addAssetOverlay: a folder a person puts in front, such as the desktop
//      player's --assets), as they are;
//   2. for each root, then each source: its screen class's folder (useClassFolder, where
//      the root or source has that folder), then the root or source itself.
// So one picture in an overlay replaces that picture alone, and a class folder need hold
// only what it draws differently. Does not: watch files, cache contents, or accept names
// that climb out of a root ("..", absolute paths) - such names are refused with a reason,
// before any root or source sees them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Stable identifiers for why a file was not read; tests and callers switch on these, the
// message text is for people (and the logs, which keep it word for word).
enum class FileError : std::uint8_t {
    None,
    UnsafeName,      // an asset name that would climb out of a root
    NotFound,
    CannotInspect,   // the file's kind or size could not be asked
    IsFolder,
    NotRegularFile,  // a device, a pipe, a socket
    TooLarge,
    CannotOpen,
    ReadFailed,
};

const char* toString(FileError code);

struct FileBytes {
    std::vector<std::uint8_t> bytes;
    FileError code = FileError::None;
    std::string error;  // empty exactly when code is None
    bool ok() const { return code == FileError::None; }

    static FileBytes failure(FileError code, std::string why) { return {{}, code, std::move(why)}; }
};

// Device interface: a host's store of assets that are not plain files (platform/android
// reads them from the APK). Only safe asset names reach it.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // What the host's own devices take as the asset's path (the audio device is handed it),
    // or nullopt when the source does not hold `name`.
    virtual std::optional<std::string> locate(std::string_view name) const = 0;
    // The asset's bytes; refused with a code and a reason when it is missing or longer than
    // `limit` (FileError::NotFound, FileError::TooLarge, ...).
    virtual FileBytes read(std::string_view name, std::size_t limit) const = 0;
    // Whether the source holds any asset inside `folder` (a safe asset name); a source that
    // cannot tell says no, and its class folder is then not searched.
    virtual bool hasFolder(std::string_view /*folder*/) const { return false; }
};

class FileSystem {
public:
    // Reading more than this from one asset is refused: nothing the game ships is near it.
    static constexpr std::size_t kMaxAssetBytes = 64u * 1024u * 1024u;

    // The base: the game's own assets, where the screen classes' folders are.
    void addAssetRoot(std::string root);
    // Searched before everything else, class folders included, in the order added.
    void addAssetOverlay(std::string folder);
    // Every folder searched, in order (overlays, then each root's class folder and the root).
    const std::vector<std::string>& assetRoots() const { return roots_; }
    // Searched after every root, in the order added; the source must outlive the FileSystem.
    void addAssetSource(const AssetSource& source);
    // Puts `folder` (relative to each root and source, e.g. "screen-tall") in front of each
    // root and source that has it. False, and the search stays as it was, when none has it
    // or it is no plain folder name. Once: a second call changes nothing and says false.
    bool useClassFolder(const std::string& folder);
    const std::string& classFolder() const { return classFolder_; }
    // Reads from the roots and sources alone, as they were added: no overlay, no class folder.
    FileBytes readBaseAsset(std::string_view name, std::size_t limit = kMaxAssetBytes) const;

    // Full path of an existing asset (or what its source calls it), or nullopt.
    std::optional<std::string> findAsset(std::string_view name) const;
    // The asset's place in the search order, or nullopt: an index in assetRoots() for a
    // folder, assetRoots().size() and on for the sources, in their order. An earlier place
    // is one the asset is looked up in first.
    std::optional<std::size_t> findAssetRoot(std::string_view name) const;
    // Reads through readFile, so with its limit and reasons.
    FileBytes readAsset(std::string_view name, std::size_t limit = kMaxAssetBytes) const;

    void setWritableDir(std::string dir) { writableDir_ = std::move(dir); }
    const std::string& writableDir() const { return writableDir_; }

    // The engine's one way to read a whole file: at most `limit` bytes, or a code and a
    // message saying why not (NotFound "no such file", IsFolder "is a folder, not a file",
    // TooLarge "file too large (...)", ...). The limit holds even for a file that grows
    // while it is read.
    static FileBytes readFile(const std::string& path, std::size_t limit = kMaxAssetBytes);
    // Writes `bytes` to `path` whole or not at all: a temporary file beside it, then rename.
    static std::string writeFileAtomically(const std::string& path,
                                           const std::vector<std::uint8_t>& bytes);
    // Writes `bytes` to `path` (made or emptied first); on any fault the file is removed and
    // the reason returned. The first half of writeFileAtomically, for callers that replace
    // several files only once all of them are written.
    static std::string writeWholeFile(const std::string& path, std::string_view bytes);

private:
    std::vector<std::string> roots_;             // what is searched: overlays, class folders, roots
    std::vector<const AssetSource*> sources_;    // what is searched: class views, sources
    std::size_t overlayCount_ = 0;               // the first roots_ that are overlays
    std::vector<std::string> baseRoots_;         // as added
    std::vector<const AssetSource*> baseSources_;
    std::vector<std::unique_ptr<AssetSource>> classSources_;  // a source seen through its class folder
    std::string classFolder_;
    std::string writableDir_;
};

bool isSafeAssetName(std::string_view name);

}  // namespace engine
