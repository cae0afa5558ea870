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
// A picture lives on the GL context it was drawn on: once that context is lost the target
// comes back blank with the next one, contentsLost() says so, and reading it back gives
// nothing (an empty image; savePng refuses) until its owner draws it again. Without a
// context nothing can be drawn or read: a picture taken then is lost, never a blank one.
// Does not: scale, redraw itself, or draw the fade (the director's frame is drawn with
// drawFrame() when the whole frame is wanted).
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

    // True when what was drawn is gone with a lost context, or there is no context to hold it.
    bool contentsLost() const;

    // First row = top of the picture; empty when its contents are lost.
    Image readUpright();
    // Encodes and writes the picture whole or not at all; empty on success, else why not.
    std::string savePng(const std::string& path, PngChannels channels);

private:
    RenderTexture(Renderer& renderer, RenderTargetId target, int width, int height)
        : renderer_(renderer), target_(target), width_(width), height_(height),
          drawnOn_(renderer.hasContext() ? renderer.contextNumber() : 0) {}

    Renderer& renderer_;
    RenderTargetId target_;
    int width_, height_;
    std::uint32_t drawnOn_;  // the renderer's context the picture is on (see Renderer::contextNumber)
};

}  // namespace engine
