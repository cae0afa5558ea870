// FrameWriter: the Renderer the engine draws through on every host - it writes what is
// drawn into the host's frame as a FrameList and hands texture and target work to the
// RenderDevice beneath it.
//
// Usage (the host core does this):
//     engine::FrameWriter writer(device);        // the engine draws into `writer`
//     each frame: director.tick(dt);             // written, nothing reaches the device yet
//         engine::FrameList& list = writer.endFrame();
//         ...compare it, plan it, device.draw(list, plan)...
//         writer.beginFrame();                   // empties the list (or the one swapped in)
// A capture (anything bound to another target: the photo, a screenshot) is written into a
// list of its own and drawn at once - when the target is bound away or read back - so what
// it shows is there for the next call. Reading back the host's frame reads the frame last
// drawn. Texture work goes to the device at once - but a texture destroyed while the frame
// being written uses it lives on until releaseTextures(), so the frame shows what it drew
// with; texturesChanged() says whether any came since beginFrame(), since a frame whose
// lists are the same may still look different.
// Does not: decide which frames are drawn (the host core and StillScreen do).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/FrameList.h"
#include "engine/gfx/FramePlan.h"
#include "engine/gfx/FramePlanner.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/Renderer.h"

namespace engine {

class FrameWriter final : public Renderer {
public:
    explicit FrameWriter(RenderDevice& device);

    RenderDevice& device() { return device_; }

    // The host frame's list as written since beginFrame(), its last run closed. It stays the
    // writer's: a caller may swap its contents for another list's before beginFrame().
    FrameList& endFrame();
    void beginFrame();
    bool texturesChanged() const { return texturesChanged_; }
    // Whether a capture was drawn since beginFrame(): its target's picture, which a frame
    // may show, changed with no texture call.
    bool captured() const { return captured_; }
    // Destroys the textures whose destruction waited for the frame that used them to be
    // drawn (see destroyTexture); the host core calls it once that frame is drawn, or when
    // the next one begins to be written.
    void releaseTextures() {
        if (!doomed_.empty()) releaseDoomed();  // every frame: nothing waits, mostly
    }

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
    QuadVertex* appendOpaqueQuad(TextureId texture) override;

protected:
    void forgetDeviceObjects() override;
    std::string makeDeviceObjects(unsigned hostFramebuffer) override;

private:
    QuadVertex* startQuadRun(TextureId texture, BlendMode blend) override;
    FrameList& list() { return target_ == 0 ? frame_ : capture_; }
    void record(FrameCommand command);
    void closeRun();
    void resumeWriting();
    // Draws what the capture wrote so far (nothing outside a capture).
    void drawCapture();
    void releaseDoomed();

    RenderDevice& device_;
    FrameList frame_;    // the host's frame
    FrameList capture_;  // a capture's, drawn as soon as it is wanted
    FramePlanner planner_;
    FramePlan capturePlan_;
    std::vector<TextureId> doomed_;  // destroyed while the host's frame being written used them
    RenderTargetId target_ = 0;
    bool runOpen_ = false;
    std::size_t runCommand_ = 0;  // the open run's command
    bool texturesChanged_ = false;
    bool captured_ = false;
};

}  // namespace engine
