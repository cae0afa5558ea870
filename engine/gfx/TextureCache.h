// TextureCache: pictures by file name, decoded and uploaded once.
//
// Usage: get("home.png") returns the shared texture, loading it on first use; a picture
// that is missing or broken is logged once with its name and reason and yields nullptr
// (callers show nothing). removeAll() drops only the cache's own references: textures that
// sprites still show stay alive until those sprites let go.
// Does not: evict by itself or watch files.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/gfx/Texture.h"

namespace engine {

class FileSystem;

class TextureCache {
public:
    TextureCache(Renderer& renderer, const FileSystem& files) : renderer_(renderer), files_(files) {}

    std::shared_ptr<Texture> get(const std::string& name);
    // A picture from bytes already in memory (e.g. embedded in a particle file).
    std::shared_ptr<Texture> fromPngBytes(const std::string& key, std::span<const std::uint8_t> png);
    void removeAll();
    std::size_t size() const { return textures_.size(); }

private:
    std::shared_ptr<Texture> upload(const std::string& name, const Image& image);

    Renderer& renderer_;
    const FileSystem& files_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
