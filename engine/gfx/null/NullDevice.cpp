/*
 * Stands in for a graphics device by bookkeeping alone: textures are table entries holding a size
 * and a write count, and drawing only adds up the calls a plan would cost. Both ways of writing a
 * texture go through fits() first, and counting, drawing and read-back also need a context.
 * makeDeviceObjects() zeroes the write counts but keeps ids and sizes, so a caller can see which
 * textures were filled again afterwards.
 */
#include "engine/gfx/null/NullDevice.h"

namespace engine {

TextureId NullDevice::createTexture(const Image& image) {
    if (image.empty()) return 0;
    return createTexture(image.width, image.height);
}

TextureId NullDevice::createTexture(int width, int height) {
    if (width <= 0 || height <= 0 || width > maxTextureSide_ || height > maxTextureSide_) return 0;
    TextureId id = nextTexture_++;
    textures_[id] = {width, height, 0};
    return id;
}

// x is subtracted from the texture's side instead of being added to the width, so a huge width
// cannot overflow. In a texture 64 wide, x 60 with width 4 fits and width 5 does not.
bool NullDevice::fits(TextureId id, int x, int y, int width, int height) const {
    auto found = textures_.find(id);
    return found != textures_.end() && width > 0 && height > 0 && x >= 0 && y >= 0 &&
           width <= found->second.width - x && height <= found->second.height - y;
}

bool NullDevice::writeTexture(TextureId id, int x, int y, const Image& image) {
    if (!fits(id, x, y, image.width, image.height)) return false;
    // Without a context the write is still accepted but not counted, whereas bindForHostWrite()
    // refuses it.
    if (hasContext()) ++textures_[id].writes;
    return true;
}

bool NullDevice::bindForHostWrite(TextureId id, int x, int y, int width, int height) {
    if (!fits(id, x, y, width, height) || !hasContext()) return false;
    ++textures_[id].writes;
    return true;
}

std::uint64_t NullDevice::textureBytes() const {
    std::uint64_t bytes = 0;
    for (const auto& [id, texture] : textures_) bytes += std::uint64_t{4} * texture.width * texture.height;
    return bytes;
}

Size NullDevice::textureSize(TextureId id) const {
    auto found = textures_.find(id);
    if (found == textures_.end()) return {};
    return {static_cast<float>(found->second.width), static_cast<float>(found->second.height)};
}

int NullDevice::writesSinceContext(TextureId id) const {
    auto found = textures_.find(id);
    return found == textures_.end() ? 0 : found->second.writes;
}

std::string NullDevice::makeDeviceObjects(unsigned) {
    for (auto& [id, texture] : textures_) texture.writes = 0;
    return {};
}

RenderTargetId NullDevice::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return nextTarget_++;
}

void NullDevice::draw(const FrameList&, const FramePlan& plan) {
    if (!hasContext()) return;
    ++listsDrawn_;
    lastBoxes_.clear();
    // A batch of 3 draws with an opaque texture adds 4 calls.
    for (const PlannedBatch& batch : plan.batches) drawCalls_ += batch.draws + (batch.opaqueTexture != 0 ? 1 : 0);
}

// One list drawn, its draws once a box, as the GL device's passes.
void NullDevice::drawWithin(const FrameList&, const FramePlan& plan, const std::vector<PixelBox>& boxes) {
    if (!hasContext()) return;
    ++listsDrawn_;
    lastBoxes_ = boxes;
    // Over 2 boxes that same batch adds 8; an empty box list adds none, though the list still
    // counts as drawn.
    for (const PlannedBatch& batch : plan.batches)
        drawCalls_ += boxes.size() * (batch.draws + (batch.opaqueTexture != 0 ? 1 : 0));
}

Image NullDevice::readPixels(RenderTargetId, int, int, int width, int height) {
    Image image;
    if (width <= 0 || height <= 0 || !hasContext()) return image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return image;
}

}  // namespace engine
