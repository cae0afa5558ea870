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
               .dumpState = std::move(options.dumpState)}) {}

// A JVM that is not Android has no window: the game draws into an off-screen EGL frame.
engine::Surface* JvmHost::openSurface(const engine::GlContextAttributes& attributes, engine::Size pixels,
                                      std::string& error) {
    error = offScreen_.create(attributes, static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    return error.empty() ? &offScreen_ : nullptr;
}

// What a phone does to a GLSurfaceView's context when it takes it and gives a new one.
std::string JvmHost::renewContext(const engine::GlContextAttributes& attributes, engine::Size pixels) {
    offScreen_.destroyContext();
    return offScreen_.create(attributes, static_cast<int>(pixels.width), static_cast<int>(pixels.height));
}

}  // namespace jvm
