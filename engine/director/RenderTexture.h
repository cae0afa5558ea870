// RenderTexture: an off-screen picture the engine draws into - the photo the studio saves
// and the screenshots the runner takes.
//
// Usage:
//     auto target = engine::RenderTexture::create(renderer, 576, 1024);  // null: no target
//     target->begin();            // bind, full viewport, clear to opaque black
//     target->draw(scene);        // the node with its children, where the node stands
//     target->end();              // carry out the queued drawing, back to the host's frame
//     engine::Image picture = target->readUpright();
//     std::string error = target->savePng(path, engine::PngChannels::Rgb);
// One pixel is one point. RGBA, 8 bits a channel, no depth or stencil.
// Does not: scale, keep the picture between uses, or draw the fade (the director's frame
// is drawn with drawFrame() when the whole frame is wanted).
#pragma once

#include <memory>
#include <string>

#include "engine/gfx/Renderer.h"
#include "engine/image/Image.h"

namespace engine {

class Director;
class Node;

class RenderTexture {
public:
    static std::unique_ptr<RenderTexture> create(Renderer& renderer, int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    void begin();
    void draw(Node& node);
    // The director's whole frame (running scene and fade), laid out as on the host's frame.
    void drawFrame(Director& director);
    void end();

    // First row = top of the picture.
    Image readUpright();
    // Encodes and writes the picture whole or not at all; empty on success, else why not.
    std::string savePng(const std::string& path, PngChannels channels);

private:
    RenderTexture(Renderer& renderer, RenderTargetId target, int width, int height)
        : renderer_(renderer), target_(target), width_(width), height_(height) {}

    Renderer& renderer_;
    RenderTargetId target_;
    int width_, height_;
};

}  // namespace engine
