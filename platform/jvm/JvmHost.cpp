/*
 * Fills in the shared host for a desktop JVM by forwarding surface creation and context renewal to
 * two functions from the options. Either may be empty: without a maker the launch has no surface,
 * without a renewer every renewal fails.
 */
#include "platform/jvm/JvmHost.h"

#include <utility>

namespace jvm {

JvmHost::JvmHost(JvmHostOptions options)
    : JniHost({.name = "jvm",
               .assetRoots = std::move(options.assetRoots),
               .writableDir = std::move(options.writableDir),
               .record = options.record,
               .frameTime = core::FrameTime::Fixed,
               .surfaceResizes = false,
               .dumpState = std::move(options.dumpState)}),
      surfaceMaker_(std::move(options.makeSurface)),
      contextRenewer_(std::move(options.renewContext)) {}

std::unique_ptr<engine::Surface> JvmHost::makeSurface(const engine::GlContextAttributes& attributes,
                                                      engine::Size pixels, std::string& error) {
    if (!surfaceMaker_) return nullptr;
    // The sizes began as ints in surfaceChanged(), so the casts back lose nothing at ordinary
    // frame sizes.
    return surfaceMaker_(attributes, static_cast<int>(pixels.width), static_cast<int>(pixels.height), error);
}

std::string JvmHost::renewContext(engine::Surface& surface, const engine::GlContextAttributes& attributes,
                                  engine::Size pixels) {
    // A non-empty text counts as failure: contextCreated() logs it and does not rebuild the game's
    // pictures.
    if (!contextRenewer_) return "this host cannot make a new context";
    return contextRenewer_(surface, attributes, static_cast<int>(pixels.width), static_cast<int>(pixels.height));
}

}  // namespace jvm
