// Texture: a picture uploaded to the renderer, shared by every sprite that shows it.
//
// Usage: loaded through TextureCache::get(name); held by std::shared_ptr so a sprite keeps
// its picture even after the cache lets go of it. Destroys its renderer handle when the
// last holder lets go. Does not: reload itself or survive its renderer.
#pragma once

#include <memory>
#include <string>

#include "engine/gfx/Renderer.h"

namespace engine {

class Texture {
public:
    Texture(Renderer& renderer, TextureId id, int width, int height, std::string name)
        : renderer_(renderer), id_(id), width_(width), height_(height), name_(std::move(name)) {}
    ~Texture() { renderer_.destroyTexture(id_); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    TextureId id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }

private:
    Renderer& renderer_;
    TextureId id_;
    int width_;
    int height_;
    std::string name_;
};

}  // namespace engine
