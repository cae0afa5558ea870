/*
 * Drives the game core without a window. The constructor fills in missing options and builds the
 * core; launch loads the application for its GL attributes, makes the context from them and starts
 * the core. Both advance and tap move time through step, in fixed frames. A lost surface is made
 * again with the attributes that launch stored, so launch has to come first.
 */
#include "platform/headless/HeadlessHost.h"

#include <filesystem>

#include "engine/base/Log.h"

namespace headless {

std::string defaultAssetRoot() { return BRIDE_ASSET_DIR; }

HeadlessOptions HeadlessHost::withDefaults(HeadlessOptions options) {
    if (options.assetRoots.empty()) options.assetRoots.push_back(defaultAssetRoot());
    if (options.writableDir.empty())
        options.writableDir = (std::filesystem::temp_directory_path() / "bride-writable").string();
    return options;
}

// options_ is declared before bridge_ and core_, so the filled-in options exist when those two
// read them.
HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(withDefaults(std::move(options))),
      bridge_(options_.hostClassPath),
      core_({.assetRoots = options_.assetRoots, .assetOverlays = options_.assetOverlays, .writableDir = options_.writableDir, .record = true,
             .viewTitle = "headless", .drawUnchangedFrames = options_.drawUnchangedFrames, .damageOnly = options_.damageOnly}) {
    for (const HostMethodEntry& method : options_.hostMethods) bridge_.define(method.name, method.signature, nullptr);
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::launch(core::EntryHook hook) {
    attributes_ = core_.load(hook);
    core::Devices devices{.surface = nullptr, .audio = &audio_, .bridge = &bridge_};
    // A failed context does not stop the launch: the core gets a null surface, and error_ keeps
    // the EGL reason over the renderer's.
    if (options_.gpu) {
        error_ = gl_.create(attributes_, options_.width, options_.height);
        if (error_.empty()) devices.surface = &gl_;
    }
    std::string rendererError =
        core_.launch(devices, {static_cast<float>(options_.width), static_cast<float>(options_.height)});
    if (options_.gpu && error_.empty()) error_ = rendererError;
}

void HeadlessHost::loseSurface() {
    core_.contextLost();
    gl_.destroyContext();
}

std::string HeadlessHost::createSurface() {
    // Without GL the core runs on the null renderer, which goes through the same restore.
    if (options_.gpu && error_.empty()) {
        // Returning here skips contextRestored, so the core is not told of a context that was
        // never made.
        if (std::string error = gl_.create(attributes_, options_.width, options_.height); !error.empty()) return error;
    }
    return core_.contextRestored();
}

std::string HeadlessHost::loseContext() {
    loseSurface();
    return createSurface();
}

void HeadlessHost::step(int frames) {
    for (int i = 0; i < frames; ++i) core_.frame(kFrameSeconds);
}

// Adding 0.5 before the cast rounds to the nearest frame: 0.51 s gives 31.1, hence 31 frames.
void HeadlessHost::advance(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

void HeadlessHost::tap(float x, float y) {
    touchDown(x, y);
    step(1);
    touchUp(x, y);
}

}  // namespace headless
