// StillFrameFilter: a Renderer in front of the host's renderer that keeps back a frame
// whose drawing is the same as the last one drawn, so a still screen costs no GL work.
//
// Usage (the host core does this):
//     engine::StillFrameFilter frames(deviceRenderer);   // the engine draws into `frames`
//     each frame: director.tick(dt);                     // recorded, nothing reaches GL yet
//         switch (frames.endFrame()) {
//             case Unchanged: break;                     // same picture: no draw, no swap
//             case Changed: frames.drawLast(); [[fallthrough]];
//             case DrawnAlready: surface.endFrame();    // swap
//         }
//     frames.drawLast();                                 // the window was damaged: again
// What is compared is everything drawn into the host's frame (target 0) since the last
// endFrame(): targets bound, viewports, projections, clear colours, each run of quads with
// its texture and blend mode, every vertex, the coloured rectangles, the opaque parts
// (appendOpaqueQuad) in their place among the quads - sizes first, then bytes. Texture contents are not in it, so creating, writing or destroying a texture
// makes the next frame count as changed (a reloaded texture may keep its id).
// Captures draw at once: whatever goes to another target passes straight through, and
// reading the host's frame (or changing a texture the recording still uses) first draws
// what was recorded and lets the rest of that frame through as it comes (DrawnAlready).
// forgetLastFrame() is for a host whose picture is gone (a new surface, a lost context):
// the next frame then draws whatever it holds.
// Does not: own the renderer, decide whether a host draws (the host core does), or look
// into textures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/Renderer.h"

namespace engine {

class StillFrameFilter final : public Renderer {
public:
    enum class FrameEnd {
        Unchanged,     // the same as the last frame drawn: nothing to draw or present
        Changed,       // kept for drawLast(), nothing drawn yet
        DrawnAlready,  // a read-back or texture change drew it during the frame: present it
    };

    explicit StillFrameFilter(Renderer& device);

    Renderer& device() { return device_; }

    // Ends the recording of the host's frame and compares it with the last one drawn; no GL.
    FrameEnd endFrame();
    // Draws the last frame endFrame() kept (nothing before the first, or after a forget).
    void drawLast();
    void forgetLastFrame() { lastValid_ = false; }
    bool hasLastFrame() const { return lastValid_; }

    TextureId createTexture(const Image& image) override;
    TextureId createTexture(int width, int height) override;
    bool writeTexture(TextureId id, int x, int y, const Image& image) override;
    bool bindForHostWrite(TextureId id, int x, int y, int width, int height) override;
    void destroyTexture(TextureId id) override;
    int maxTextureSide() const override { return device_.maxTextureSide(); }
    RenderTargetId createRenderTarget(int width, int height) override;
    void destroyRenderTarget(RenderTargetId id) override;
    void bindTarget(RenderTargetId id) override;
    void setViewport(Viewport viewport) override;
    void setProjection(float width, float height) override;
    void clear(Color4F colour) override;
    void submitColourRect(Rect rect, Color4F colour) override;
    void flush() override;
    Image readPixels(int x, int y, int width, int height) override;
    std::uint64_t drawCallCount() const override { return device_.drawCallCount(); }
    // Recorded where the quads are; the device takes or declines it when the frame is drawn.
    QuadVertex* appendOpaqueQuad(TextureId texture) override;

protected:
    // A lost or new context is the device's; the picture it showed is gone with it.
    void forgetDeviceObjects() override;
    std::string makeDeviceObjects(unsigned hostFramebuffer) override;

private:
    // One call of a frame, in words: compared with memcmp, so every byte is set.
    struct Command {
        enum class Op : std::uint32_t { BindTarget, Viewport, Projection, Clear, ColourRect, Flush, Quads, OpaqueQuads };
        Op op;
        // Quads: texture, blend source, blend destination, first quad, quads;
        // OpaqueQuads: texture, 0, 0, first quad, quads (in the same vertices as the quads).
        std::uint32_t word[8];
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<QuadVertex> vertices;  // room; the quads in use are those the commands name
        std::uint32_t quads = 0;
        bool operator==(const Frame& other) const;
        bool uses(TextureId texture) const;
    };

    QuadVertex* startQuadRun(TextureId texture, BlendMode blend) override;
    // The engine draws into the host's frame: its calls are recorded (and, once direct_, drawn).
    bool recording() const { return target_ == 0; }
    void record(Command command);
    void closeRun();
    // Room for one more quad's corners at the end of the recorded ones.
    QuadVertex* roomForQuad();
    void resumeRecording();
    // Draws what the frame recorded since the last catch-up; from now on the frame goes to
    // the device as it comes.
    void drawNow();
    void catchUp();
    void replay(const Frame& frame, std::size_t fromCommand);
    void bindDevice(RenderTargetId id);

    Renderer& device_;
    Frame current_;
    Frame last_;
    bool lastValid_ = false;
    bool texturesChanged_ = false;
    bool currentUsesGoneTexture_ = false;  // a texture the frame recorded was destroyed
    bool runOpen_ = false;
    bool direct_ = false;               // this frame is being drawn as it comes
    std::size_t caughtUp_ = 0;          // commands of current_ already drawn (direct_)
    RenderTargetId target_ = 0;         // the target the engine bound
    RenderTargetId deviceTarget_ = 0;   // the target the device has bound
};

}  // namespace engine
