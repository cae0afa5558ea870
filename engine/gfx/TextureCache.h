// TextureCache: pictures by file name, decoded and uploaded once.
//
// Usage: frame("home.png") is how sprites find a picture: its frame on an atlas page when an
// atlas has it (see SpriteFrameCache; of a picture two screens' pages carry, the copy on the
// page of the frame asked for before), otherwise the whole loose file. get("home.png")
// returns the shared texture of a file itself, loading it on first use; a picture that is
// missing or broken is logged once with its name and reason and yields nullptr / an empty
// frame (callers show nothing). removeAll() drops only the cache's own references: textures
// that sprites still show stay alive until those sprites let go, and asking for one of them
// by name meanwhile finds it again rather than loading a second copy (an atlas page is
// large, and a new scene built before the old one is gone asks for the same pages).
// A picture is decoded a band of rows at a time straight into its texture, so it never lies
// decoded whole beside it. Pages the atlas index groups share one texture, laid side by
// side (or one above the other), when it fits the renderer's largest side; where it does
// not, or a page of the group cannot be read, each page is a texture of its own, as if
// ungrouped.
// After a lost context, reloadAll() writes every texture still alive again from where it
// came from: its file, the pages of its group at their places, or the bytes it was made
// from (kept while it lives, a particle file's small embedded picture).
// A host with its own picture decoder (HostPictures, the web page's browser) is asked first
// for every picture and page it reads from a file; what it has, it writes into the texture
// itself, and what it has not (or fails to write) the cache decodes as above. What the host
// is still decoding gets its texture at once, blank, and is written when the host says it
// has settled (hostPictureSettled); the texture write makes the next frame count as changed.
// Does not: evict by itself or watch files.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/HostPictures.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"

namespace engine {

class FileSystem;

class TextureCache {
public:
    TextureCache(Renderer& renderer, const FileSystem& files)
        : renderer_(renderer), files_(files), atlases_(files) {}

    // The host's own decoder, asked before any file is read; null (the default) for none.
    void setHostPictures(HostPictures* pictures) { hostPictures_ = pictures; }

    SpriteFrame frame(const std::string& picture);
    // Where an atlas page's texels are, loading it (and its group) on first use; no texture
    // when the page cannot be loaded.
    PagePlacement page(const std::string& name);
    std::shared_ptr<Texture> get(const std::string& name);
    // A picture from bytes already in memory (e.g. embedded in a particle file).
    std::shared_ptr<Texture> fromPngBytes(const std::string& key, std::span<const std::uint8_t> png);
    void removeAll();
    // Once the renderer has a new context: the texels of every live texture again, band by
    // band as at first. A source that cannot be read any more is logged once by name and its
    // texture stays blank. Returns how many textures were written again.
    std::size_t reloadAll();
    // The host has decoded `picture` (or given up on it): every live texture waiting for it
    // is written now, by the host or from the file. Returns how many places were written.
    std::size_t hostPictureSettled(const std::string& picture);
    std::size_t size() const { return textures_.size(); }
    SpriteFrameCache& atlases() { return atlases_; }

private:
    std::shared_ptr<Texture> cached(const std::string& name);
    std::shared_ptr<Texture> decodeAndUpload(const std::string& name, std::span<const std::uint8_t> png);
    // The host's picture as a texture of its own; null when the host has none (or fails).
    std::shared_ptr<Texture> fromHost(const std::string& name);
    // The size of the host's picture, or 0 x 0 when the host does not have it.
    ImageSize hostSize(const std::string& name) const;
    // The host writes its picture `name` of `size` into the texture at (x, y); empty, or why not.
    // A picture the host is still decoding waits in pendingHost_ and counts as written.
    std::string writeFromHost(const std::shared_ptr<Texture>& texture, int x, int y, const std::string& name,
                              ImageSize size);
    // Decodes `png` into the texture with its top-left corner at (x, y); empty, or why not.
    std::string writePng(TextureId id, int x, int y, std::span<const std::uint8_t> png);
    // A page inside its group's shared texture; no texture where the group has none.
    PagePlacement onSharedTexture(const std::vector<const std::string*>& group, const std::string& name);
    std::shared_ptr<Texture> buildShared(const std::string& key, const std::vector<const std::string*>& group);
    // Empty, or why the texture could not be written again.
    std::string reload(const std::shared_ptr<Texture>& texture);
    std::string rewriteFile(const std::shared_ptr<Texture>& texture, int x, int y, const std::string& file);

    // Rows of a page decoded at once into a shared texture: 128 KiB of a 2048-wide page.
    static constexpr int kRowsABand = 16;

    // A host picture's place in a texture, written when the host has decoded it.
    struct PendingWrite {
        std::weak_ptr<Texture> texture;
        int x, y;
        std::string picture;
        bool operator==(const PendingWrite& other) const;
    };

    struct Slot {
        std::string page;
        int x, y, width, height;
    };

    Renderer& renderer_;
    const FileSystem& files_;
    SpriteFrameCache atlases_;
    HostPictures* hostPictures_ = nullptr;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::weak_ptr<Texture>> released_;  // let go of by removeAll()
    // Each group's layout, by the shared texture's name; empty for a group that does not
    // share one (it does not fit, or a page is missing), which is not tried again.
    std::map<std::string, std::vector<Slot>> layouts_;
    // The PNG bytes of textures made from memory, for as long as such a texture may live.
    std::map<std::string, std::vector<std::uint8_t>> fromBytes_;
    std::vector<PendingWrite> pendingHost_;
    // The page the last atlas frame came from: a picture on several pages is taken from there.
    const std::string* lastPage_ = nullptr;
};

}  // namespace engine
