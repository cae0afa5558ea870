/*
 * Turns picture names into textures and sprite frames, sharing textures already loaded. A name
 * found in an atlas goes through its page, which may lie with other pages on one shared texture.
 * Any other name is looked up by itself: first among textures held or released but still alive,
 * then from the host's own decoder, then as a PNG read and decoded here. Textures are registered
 * under the name they carry, and a reload uses that name to find where their texels came from.
 * Host pictures that are not ready get their texture at once and their texels later, through
 * hostPictureSettled().
 */
#include "engine/gfx/TextureCache.h"

#include <algorithm>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/image/PngBands.h"

namespace engine {

SpriteFrame TextureCache::frame(const std::string& picture) {
    // A picture found in no asset root falls back to the page's own root, so the atlas keeps it.
    // Root 0 has no earlier root, so the file lookup is skipped.
    const AtlasFrame* onPage = atlases_.find(picture, lastPage_);
    // A loose file in an earlier asset root patches the atlas's picture.
    if (onPage && onPage->root > 0 && files_.findAssetRoot(picture).value_or(onPage->root) < onPage->root)
        onPage = nullptr;
    // A page that yields no frame is no error here: the picture is then tried as a file of its
    // own.
    if (onPage)
        if (SpriteFrame f = SpriteFrameCache::frameOn(*onPage, page(*onPage->page))) {
            lastPage_ = onPage->page;
            return f;
        }
    return SpriteFrame::whole(get(picture));
}

// Returns where the page lies on its texture. A page with no group, or whose group could not share
// a texture, gets its own texture with its corner at 0, 0; an empty placement means that failed
// too.
PagePlacement TextureCache::page(const std::string& name) {
    if (const auto* group = atlases_.pageGroup(name))
        if (PagePlacement shared = onSharedTexture(*group, name); shared.texture) return shared;
    std::shared_ptr<Texture> alone = get(name);
    if (!alone) return {};
    return {alone, 0, 0, alone->width(), alone->height()};
}

PagePlacement TextureCache::onSharedTexture(const std::vector<const std::string*>& group, const std::string& name) {
    std::string key;
    for (const std::string* page : group) key += (key.empty() ? "" : " + ") + *page;
    std::shared_ptr<Texture> texture = cached(key);
    // An entry with no slots records a build that failed, so it is not tried again for every frame
    // asked for. An entry with slots but no live texture was built before and has since been let
    // go, so it is built anew.
    if (!texture && (layouts_.count(key) == 0 || !layouts_[key].empty())) texture = buildShared(key, group);
    if (!texture) return {};
    for (const Slot& slot : layouts_[key])
        if (slot.page == name) return {texture, slot.x, slot.y, slot.width, slot.height};
    return {};
}

namespace {

struct Corner {
    int x, y;
};

struct Layout {
    int width = 0, height = 0;
    std::vector<Corner> at;  // each page's top-left texel
};

// Side by side first, which for pages as tall as each other wastes nothing; else stacked.
Layout layOut(const std::vector<ImageSize>& pages, int maxSide) {
    Layout row, column;
    for (const ImageSize& p : pages) {
        row.at.push_back({row.width, 0});
        row.width += p.width;
        row.height = std::max(row.height, p.height);
        column.at.push_back({0, column.height});
        column.height += p.height;
        column.width = std::max(column.width, p.width);
    }
    auto fits = [maxSide](const Layout& l) { return l.width <= maxSide && l.height <= maxSide; };
    if (fits(row)) return row;
    if (fits(column)) return column;
    return {};
}

}  // namespace

std::shared_ptr<Texture> TextureCache::buildShared(const std::string& key, const std::vector<const std::string*>& group) {
    std::vector<Slot>& slots = layouts_[key];  // stays empty unless every page is placed
    slots.clear();
    std::vector<FileBytes> files;
    std::vector<ImageSize> sizes;
    std::vector<bool> byHost;
    for (const std::string* page : group) {
        // The host's size is preferred, and then the file is not read at all. Otherwise the size
        // comes from the PNG header, since the layout must be known before any texel is written.
        ImageSize host = hostSize(*page);
        byHost.push_back(host.width > 0);
        files.push_back(byHost.back() ? FileBytes{} : files_.readAsset(*page));
        sizes.push_back(byHost.back() ? host : files.back().ok() ? pngSize(files.back().bytes) : ImageSize{});
        if (sizes.back().width == 0) return nullptr;  // loading it alone will say why
    }
    Layout layout = layOut(sizes, renderer_.maxTextureSide());
    if (layout.width == 0) {
        logDebugOnce("pages:" + key, "atlas pages \"" + key + "\" do not fit one texture of at most " +
                                         std::to_string(renderer_.maxTextureSide()) + " texels a side; each is its own");
        return nullptr;
    }
    TextureId id = renderer_.createTexture(layout.width, layout.height);
    if (id == 0) return nullptr;
    // The Texture owns the id from here on, so the early return below also destroys it in the
    // renderer.
    auto texture = std::make_shared<Texture>(renderer_, id, layout.width, layout.height, key);
    for (std::size_t i = 0; i < group.size(); ++i) {
        const Corner at = layout.at[i];
        std::string error = byHost[i] ? writeFromHost(texture, at.x, at.y, *group[i], sizes[i])
                                      : writePng(id, at.x, at.y, files[i].bytes);
        // The compressed bytes are dropped as soon as their page is written, so they don't pile up
        // beside the pages still to come.
        files[i] = {};
        if (!error.empty()) return nullptr;  // loading the page alone will say why
    }
    // Slots are filled only after every page was accepted; a failure above leaves them empty,
    // which onSharedTexture() reads as "do not try again".
    for (std::size_t i = 0; i < group.size(); ++i)
        slots.push_back({*group[i], layout.at[i].x, layout.at[i].y, sizes[i].width, sizes[i].height});
    textures_[key] = texture;
    return texture;
}

// A released texture that some sprite still holds is taken back instead of loaded twice. Its weak
// entry goes either way: it is either expired or replaced by the owning one in textures_.
std::shared_ptr<Texture> TextureCache::cached(const std::string& name) {
    if (auto found = textures_.find(name); found != textures_.end()) return found->second;
    auto released = released_.find(name);
    if (released == released_.end()) return nullptr;
    std::shared_ptr<Texture> alive = released->second.lock();
    released_.erase(released);
    if (alive) textures_[name] = alive;
    return alive;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    if (std::shared_ptr<Texture> texture = cached(name)) return texture;
    if (std::shared_ptr<Texture> texture = fromHost(name)) return texture;
    FileBytes file = files_.readAsset(name);
    if (!file.ok()) {
        logDebugOnce("picture:" + name, "picture " + quotedForLog(name) + " not loaded: " + file.error);
        return nullptr;
    }
    return decodeAndUpload(name, file.bytes);
}

std::shared_ptr<Texture> TextureCache::fromPngBytes(const std::string& key,
                                                    std::span<const std::uint8_t> png) {
    // The key alone decides: a second call with other bytes under the same key gets the first
    // texture.
    if (std::shared_ptr<Texture> texture = cached(key)) return texture;
    std::shared_ptr<Texture> texture = decodeAndUpload(key, png);
    // There is no file to read these texels from again, so a copy is kept for reload().
    if (texture) fromBytes_[key].assign(png.begin(), png.end());
    return texture;
}

std::shared_ptr<Texture> TextureCache::decodeAndUpload(const std::string& name, std::span<const std::uint8_t> png) {
    auto notLoaded = [&name](const std::string& why) {
        logDebugOnce("picture:" + name, "picture " + quotedForLog(name) + " not loaded: " + why);
        return nullptr;
    };
    ImageSize size = pngSize(png);
    if (size.width == 0) {
        ImageResult decoded = decodePng(png);  // only to say why the header is refused
        return notLoaded(decoded.ok() ? "picture size out of range" : decoded.error);
    }
    TextureId id = renderer_.createTexture(size.width, size.height);
    if (id == 0) return notLoaded("renderer refused it");
    // Wrapped before the texels are written, so that a failed decode destroys the id on return.
    auto texture = std::make_shared<Texture>(renderer_, id, size.width, size.height, name);
    if (std::string error = writePng(id, 0, 0, png); !error.empty()) return notLoaded(error);
    textures_[name] = texture;
    return texture;
}

// Width 0 means the host does not supply this picture. A positive width also tells callers that
// hostPictures_ is set, which writeFromHost() relies on.
ImageSize TextureCache::hostSize(const std::string& name) const {
    if (!hostPictures_) return {};
    std::optional<ImageSize> size = hostPictures_->size(name);
    if (!size || size->width <= 0 || size->height <= 0) return {};
    return *size;
}

std::shared_ptr<Texture> TextureCache::fromHost(const std::string& name) {
    ImageSize size = hostSize(name);
    if (size.width == 0) return nullptr;
    TextureId id = renderer_.createTexture(size.width, size.height);
    if (id == 0) return nullptr;  // decoding it here will say why
    auto texture = std::make_shared<Texture>(renderer_, id, size.width, size.height, name);
    if (std::string error = writeFromHost(texture, 0, 0, name, size); !error.empty()) {
        logDebugOnce("host picture:" + name, "picture \"" + name + "\" not written by the host (" + error +
                                                 "); decoding it here");
        return nullptr;
    }
    textures_[name] = texture;
    return texture;
}

// An empty result means written or put off, not that the texels are there already. Call it only
// after hostSize() gave a positive width.
std::string TextureCache::writeFromHost(const std::shared_ptr<Texture>& texture, int x, int y,
                                        const std::string& name, ImageSize size) {
    // Without a context there is nowhere to put the texels; the restore asks for them again.
    if (!renderer_.hasContext()) return {};
    if (!hostPictures_->ready(name)) {
        PendingWrite waiting{texture, x, y, name};
        // A reload may ask again for a picture that is still waiting, so the same write is queued
        // once.
        if (std::find(pendingHost_.begin(), pendingHost_.end(), waiting) == pendingHost_.end())
            pendingHost_.push_back(std::move(waiting));
        return {};
    }
    // The texture has to be bound before the host writes, as write() is given only the picture and
    // its position, not the id.
    if (!renderer_.bindForHostWrite(texture->id(), x, y, size.width, size.height))
        return "the renderer takes no host writes there";
    return hostPictures_->write(name, x, y);
}

bool TextureCache::PendingWrite::operator==(const PendingWrite& other) const {
    // Compares ownership, not addresses: two weak pointers are equal when neither orders before
    // the other, which still works once the texture is gone.
    return !texture.owner_before(other.texture) && !other.texture.owner_before(texture) && x == other.x &&
           y == other.y && picture == other.picture;
}

std::size_t TextureCache::hostPictureSettled(const std::string& picture) {
    std::vector<PendingWrite> settled;
    // Takes out this picture's writes and, in passing, those of other pictures whose texture has
    // died. They are moved to a separate list first because rewriteFile() can add to pendingHost_
    // again.
    std::erase_if(pendingHost_, [&](PendingWrite& w) {
        if (w.picture != picture) return w.texture.expired();
        settled.push_back(std::move(w));
        return true;
    });
    // Without a context the restore writes every live texture anyway.
    if (!renderer_.hasContext()) return 0;
    std::size_t written = 0;
    for (const PendingWrite& w : settled) {
        std::shared_ptr<Texture> texture = w.texture.lock();
        if (!texture) continue;
        if (std::string error = rewriteFile(texture, w.x, w.y, picture); !error.empty())
            logDebugOnce("host picture:" + picture, "picture \"" + picture + "\" not written after decoding (" +
                                                        error + ")");
        else ++written;
    }
    return written;
}

// Each band lands at its own row within the picture's place: with y at 1024, a band whose top is
// 64 is written at row 1088. Returns an empty string on success.
std::string TextureCache::writePng(TextureId id, int x, int y, std::span<const std::uint8_t> png) {
    return decodePngInBands(png, kRowsABand, [&](int top, const Image& band) {
        return renderer_.writeTexture(id, x, y + top, band);
    }).error;
}

void TextureCache::removeAll() {
    // Expired entries must go before the next step, which keeps PNG bytes for any name still in
    // either map. Bytes of textures released by this very call therefore stay until a later one.
    std::erase_if(released_, [](const auto& entry) { return entry.second.expired(); });
    std::erase_if(fromBytes_, [this](const auto& entry) {
        return textures_.count(entry.first) == 0 && released_.count(entry.first) == 0;
    });
    // The weak entries are made before the owning ones are cleared; textures with no other holder
    // are destroyed by the clear, and the rest can be found again by cached().
    for (auto& [name, texture] : textures_) released_[name] = texture;
    textures_.clear();
}

std::size_t TextureCache::reloadAll() {
    // Owning pointers are gathered first, so no texture can die while the others are being
    // written.
    std::vector<std::shared_ptr<Texture>> alive;
    for (auto& [name, texture] : textures_) alive.push_back(texture);
    for (auto& [name, texture] : released_)
        if (std::shared_ptr<Texture> still = texture.lock()) alive.push_back(std::move(still));
    std::size_t written = 0;
    for (const std::shared_ptr<Texture>& texture : alive) {
        std::string error = reload(texture);
        if (error.empty()) ++written;
        else logDebugOnce("reload:" + texture->name(), "picture " + quotedForLog(texture->name()) + " not reloaded: " + error);
    }
    return written;
}

// Writes texels into the texture's existing id, so its holders need no change. The source is
// chosen by name: the pages of a shared texture, stopping at the first that fails, then kept PNG
// bytes, then the file of that name.
std::string TextureCache::reload(const std::shared_ptr<Texture>& texture) {
    if (auto shared = layouts_.find(texture->name()); shared != layouts_.end() && !shared->second.empty()) {
        for (const Slot& slot : shared->second)
            if (std::string error = rewriteFile(texture, slot.x, slot.y, slot.page); !error.empty())
                return slot.page + ": " + error;
        return {};
    }
    if (auto bytes = fromBytes_.find(texture->name()); bytes != fromBytes_.end())
        return writePng(texture->id(), 0, 0, bytes->second);
    return rewriteFile(texture, 0, 0, texture->name());
}

// If the host has no such picture or its write fails, the file is decoded here instead; a write
// the host put off counts as done.
std::string TextureCache::rewriteFile(const std::shared_ptr<Texture>& texture, int x, int y, const std::string& file) {
    if (ImageSize size = hostSize(file); size.width > 0)
        if (writeFromHost(texture, x, y, file, size).empty()) return {};
    FileBytes bytes = files_.readAsset(file);
    if (!bytes.ok()) return bytes.error;
    return writePng(texture->id(), x, y, bytes.bytes);
}

}  // namespace engine
