#include "apps/jvm/BrideLibrary.h"

#include <filesystem>
#include <memory>

#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "platform/headless/EglSurfaceless.h"
#include "platform/jvm/JvmHost.h"

namespace bride {

namespace {

// A JVM that is not Android has no window: the game draws into an off-screen EGL frame.
std::unique_ptr<engine::Surface> offScreenSurface(const engine::GlContextAttributes& attributes, int width,
                                                  int height, std::string& error) {
    auto surface = std::make_unique<headless::EglSurfaceless>();
    error = surface->create(attributes, width, height);
    if (!error.empty()) return nullptr;
    return surface;
}

// What a phone does to a GLSurfaceView's context when it takes it and gives a new one.
std::string renewOffScreenContext(engine::Surface& surface, const engine::GlContextAttributes& attributes, int width,
                                  int height) {
    auto& offScreen = static_cast<headless::EglSurfaceless&>(surface);  // offScreenSurface made it
    offScreen.destroyContext();
    return offScreen.create(attributes, width, height);
}

}  // namespace

jint loadLibrary(JavaVM* vm, LoadOptions options) {
    // Never deleted: the JVM may call in while the process runs its exit handlers.
    static auto* host = new jvm::JvmHost({.assetRoots = {BRIDE_ASSET_DIR},
                                          .writableDir = (std::filesystem::temp_directory_path() / "bride-writable").string(),
                                          .makeSurface = offScreenSurface,
                                          .renewContext = renewOffScreenContext,
                                          .record = options.record,
                                          .dumpState = game::gameStateMembers});
    return host->load(vm, bride_entry_hook);
}

}  // namespace bride
