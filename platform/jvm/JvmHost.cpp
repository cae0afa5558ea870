#include "platform/jvm/JvmHost.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "platform/jvm/JvmKeys.h"

namespace jvm {

JvmHost& JvmHost::instance() {
    // Never destroyed: the JVM may still call in while the process runs its exit handlers.
    static JvmHost* host = new JvmHost();
    return *host;
}

void JvmHost::onLoad(JavaVM* vm, JNIEnv* env, core::EntryHook hook, JvmHostOptions options) {
    vm_ = vm;
    options_ = std::move(options);
    if (options_.loaderClass) {
        // JNI_OnLoad's FindClass sees the loader that loads the library, i.e. the app's.
        jclass appClass = env->FindClass(options_.loaderClass);
        if (!appClass) env->ExceptionClear();
        classes_.keepLoaderOf(env, appClass);
        if (appClass) env->DeleteLocalRef(appClass);
    }
    bridge_ = std::make_unique<JvmHostBridge>(vm, &classes_);
    engine::addLogSink(&stderrLog_);
    core_ = std::make_unique<core::HostCore>(
        core::CoreOptions{.assetRoots = options_.assetRoots, .record = options_.record, .viewTitle = "jvm"});
    core_->load(hook, env);
}

void JvmHost::recordInput(std::string scriptPath) {
    if (launched()) {
        engine::logDebug("jvm host: recording asked for after the launch; nothing is recorded");
        return;
    }
    recordingPath_ = std::move(scriptPath);
}

void JvmHost::glContextAttributes(int out[6]) {
    if (auto* app = engine::Application::instance()) app->initGlContextAttributes();
    engine::Application::glContextAttributesAsInts(out);
}

void JvmHost::surfaceCreated(int width, int height) {
    if (!core_) return;
    if (core_->launched()) {
        engine::Size frame = core_->framePixels();
        if (frame.width != static_cast<float>(width) || frame.height != static_cast<float>(height))
            engine::logDebug("jvm host: surface size change to %dx%d ignored", width, height);
        return;
    }
    // A host may skip the attribute request; the context must still get the game's.
    if (auto* app = engine::Application::instance()) app->initGlContextAttributes();
    std::string error;
    if (options_.makeSurface)
        surface_ = options_.makeSurface(engine::Application::glContextAttributes(), width, height, error);
    if (!surface_ && !error.empty()) engine::logDebug("jvm host: no GL surface (%s)", error.c_str());
    core_->setWritableDir(options_.writableDir);
    core_->launch({.surface = surface_.get(), .audio = nullptr, .bridge = bridge_.get()},
                  {static_cast<float>(width), static_cast<float>(height)});
    if (!recordingPath_.empty())
        recording_ = std::make_unique<core::RecordingFile>(*core_, recordingPath_, options_.dumpState);
}

void JvmHost::renderFrame() {
    if (launched()) core_->frame(kFrameSeconds);
}

void JvmHost::pause() {
    if (!launched()) return;
    core_->background();
    if (!recording_) return;
    std::string error = recording_->save();
    if (!error.empty()) engine::logDebug("jvm host: recording not saved: %s", error.c_str());
}

void JvmHost::resume() {
    if (launched()) core_->foreground();
}

void JvmHost::touchBegan(int id, float x, float y) {
    if (launched()) core_->touchBegan(id, {x, y});
}

void JvmHost::touchMoved(int id, float x, float y) {
    if (launched()) core_->touchMoved(id, {x, y});
}

void JvmHost::touchEnded(int id, float x, float y) {
    if (launched()) core_->touchEnded(id, {x, y});
}

void JvmHost::keyPressed(int androidKeyCode) {
    if (launched()) core_->keyPressed(engineKeyCode(androidKeyCode));
}

void JvmHost::keyReleased(int androidKeyCode) {
    if (launched()) core_->keyReleased(engineKeyCode(androidKeyCode));
}

}  // namespace jvm
