#include "engine/gfx/TextureCache.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace engine {

SpriteFrame TextureCache::frame(const std::string& picture) {
    const AtlasFrame* onPage = atlases_.find(picture);
    // A loose file in an earlier asset root patches the atlas's picture.
    if (onPage && onPage->root > 0 && files_.findAssetRoot(picture).value_or(onPage->root) < onPage->root)
        onPage = nullptr;
    if (onPage)
        if (SpriteFrame f = SpriteFrameCache::frameOn(*onPage, get(*onPage->page))) return f;
    return SpriteFrame::whole(get(picture));
}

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
    FileBytes file = files_.readAsset(name);
    if (!file.ok()) {
        logDebugOnce("picture:" + name, "picture \"" + name + "\" not loaded: " + file.error);
        return nullptr;
    }
    ImageResult decoded = decodePng(file.bytes);
    if (!decoded.ok()) {
        logDebugOnce("picture:" + name, "picture \"" + name + "\" not loaded: " + decoded.error);
        return nullptr;
    }
    return upload(name, decoded.image);
}

std::shared_ptr<Texture> TextureCache::fromPngBytes(const std::string& key,
                                                    std::span<const std::uint8_t> png) {
    if (std::shared_ptr<Texture> texture = cached(key)) return texture;
    ImageResult decoded = decodePng(png);
    if (!decoded.ok()) {
        logDebugOnce("picture:" + key, "picture \"" + key + "\" not loaded: " + decoded.error);
        return nullptr;
    }
    return upload(key, decoded.image);
}

std::shared_ptr<Texture> TextureCache::upload(const std::string& name, const Image& image) {
    TextureId id = renderer_.createTexture(image);
    if (id == 0) {
        logDebugOnce("picture:" + name, "picture \"" + name + "\" not loaded: renderer refused it");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(renderer_, id, image.width, image.height, name);
    textures_[name] = texture;
    return texture;
}

void TextureCache::removeAll() {
    std::erase_if(released_, [](const auto& entry) { return entry.second.expired(); });
    for (auto& [name, texture] : textures_) released_[name] = texture;
    textures_.clear();
}

}  // namespace engine
