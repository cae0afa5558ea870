#include "apps/jvm/BrideLibrary.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "apps/jvm/BrideNatives.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "platform/headless/EglSurfaceless.h"
#include "platform/jvm/JvmEnvironment.h"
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

}  // namespace

jint loadLibrary(JavaVM* vm, LoadOptions options) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), jvm::kJniVersion) != JNI_OK) return JNI_ERR;
    if (!jvm::registerBrideNatives(env)) {
        // No log sink exists yet; the JVM turns JNI_ERR into an UnsatisfiedLinkError.
        std::fprintf(stderr, "E/bride: JNI_OnLoad: cannot register the natives of %s\n", jvm::kNativeClass);
        return JNI_ERR;
    }
    jvm::JvmHost::instance().onLoad(
        vm, env, bride_entry_hook,
        {.assetRoots = {BRIDE_ASSET_DIR},
         .writableDir = (std::filesystem::temp_directory_path() / "bride-writable").string(),
         .makeSurface = offScreenSurface,
         .record = options.record,
         .dumpState = game::gameStateMembers,
         .loaderClass = jvm::kNativeClass});
    return jvm::kJniVersion;
}

}  // namespace bride
