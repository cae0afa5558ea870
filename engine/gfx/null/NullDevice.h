// NullDevice: a RenderDevice that draws nothing - for a host without GL, and for tests of
// the frame path (writer, still-screen rule, planner) that need no GL context.
//
// Usage: engine::NullDevice device; engine::FrameWriter writer(device); ...
// Textures get fresh ids and remember their size and how many writes they took since their
// context came back; targets have depth unless a test says otherwise. draw() counts the
// lists and the draws their plans ask for (one a run, one an opaque pass). Without a
// context it draws and reads back nothing.
// Does not: rasterise (readPixels gives a transparent picture).
#pragma once

#include <cstdint>
#include <map>

#include "engine/gfx/RenderDevice.h"

namespace engine {

class NullDevice final : public RenderDevice {
public:
    TextureId createTexture(const Image& image) override;
    TextureId createTexture(int width, int height) override;
    bool writeTexture(TextureId id, int x, int y, const Image& image) override;
    void destroyTexture(TextureId id) override { textures_.erase(id); }
    bool bindForHostWrite(TextureId id, int x, int y, int width, int height) override;
    int maxTextureSide() const override { return maxTextureSide_; }
    // A device's smaller largest side, for a test.
    void setMaxTextureSide(int side) { maxTextureSide_ = side; }
    TextureId whiteTexture() const override { return kWhite; }
    RenderTargetId createRenderTarget(int width, int height) override;
    void destroyRenderTarget(RenderTargetId) override {}
    bool targetHasDepth(RenderTargetId) const override { return depth_; }
    void draw(const FrameList& list, const FramePlan& plan) override;
    void drawWithin(const FrameList& list, const FramePlan& plan, const std::vector<PixelBox>& boxes) override;
    Image readPixels(RenderTargetId target, int x, int y, int width, int height) override;
    std::uint64_t drawCallCount() const override { return drawCalls_; }
    // What the live textures would take on a GL device.
    std::uint64_t textureBytes() const override;

    // Whether its frames have depth (opaque parts go first): yes unless set otherwise.
    void setDepth(bool on) { depth_ = on; }
    std::uint64_t listsDrawn() const { return listsDrawn_; }
    // The boxes the last list was drawn within; none when it was drawn whole.
    const std::vector<PixelBox>& lastBoxes() const { return lastBoxes_; }
    std::size_t liveTextureCount() const { return textures_.size(); }
    // How many writes a live texture took since it was made or its context last came back.
    int writesSinceContext(TextureId id) const;
    // The size a live texture was made with; 0 x 0 for any other id.
    Size textureSize(TextureId id) const;

    static constexpr TextureId kWhite = ~0u;

private:
    std::string makeDeviceObjects(unsigned hostFramebuffer) override;
    bool fits(TextureId id, int x, int y, int width, int height) const;

    struct LiveTexture {
        int width = 0, height = 0;
        int writes = 0;
    };
    std::map<TextureId, LiveTexture> textures_;
    TextureId nextTexture_ = 1;
    RenderTargetId nextTarget_ = 1;
    bool depth_ = true;
    int maxTextureSide_ = kMaxImageSide;
    std::uint64_t drawCalls_ = 0;
    std::uint64_t listsDrawn_ = 0;
    std::vector<PixelBox> lastBoxes_;
};

}  // namespace engine
