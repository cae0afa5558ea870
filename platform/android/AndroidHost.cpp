#include "platform/android/AndroidHost.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "platform/jvm/JvmKeys.h"

namespace android_host {

AndroidHost& AndroidHost::instance() {
    // Never destroyed: the VM may still call in while the process runs its exit handlers.
    static AndroidHost* host = new AndroidHost();
    return *host;
}

void AndroidHost::onLoad(JavaVM* vm, JNIEnv* env, jclass appClass, core::EntryHook hook,
                         core::RecordingFile::StateOfTheGame state) {
    vm_ = vm;
    state_ = std::move(state);
    // Before the hook, so its own line reaches logcat.
    engine::addLogSink(&logcat_);
    if (!classes_.keepLoaderOf(env, appClass))
        engine::logDebug("android host: no class loader of the app; host calls from other threads will fail");
    bridge_ = std::make_unique<jvm::JvmHostBridge>(vm, &classes_);
    audio_ = std::make_unique<JavaAudioDevice>(vm, classes_);
    core_ = std::make_unique<core::HostCore>(core::CoreOptions{.viewTitle = "android"});
    core_->load(hook, env);
}

void AndroidHost::setWritableDir(std::string dir) {
    if (!core_ || core_->launched()) return;  // the game has its folder for good
    core_->setWritableDir(std::move(dir));
}

void AndroidHost::recordInput(std::string scriptPath) {
    if (!core_ || core_->launched()) {
        engine::logDebug("android host: recording asked for after the launch; nothing is recorded");
        return;
    }
    recordingPath_ = std::move(scriptPath);
}

void AndroidHost::setAssetManager(JNIEnv* env, jobject assetManager) {
    if (!assets_.attach(env, assetManager)) engine::logDebug("android host: no asset manager: no picture or sound will load");
}

void AndroidHost::glContextAttributes(int out[6]) {
    if (auto* app = engine::Application::instance()) app->initGlContextAttributes();
    engine::Application::glContextAttributesAsInts(out);
}

bool AndroidHost::contextCreated() {
    if (!core_ || !core_->launched()) return true;
    if (!contextLost_)
        engine::logDebug("android host: the GL context was lost, and every picture with it; the game starts afresh");
    contextLost_ = true;
    return false;
}

void AndroidHost::surfaceChanged(int width, int height) {
    if (!core_ || contextLost_ || width <= 0 || height <= 0) return;
    engine::Size pixels{static_cast<float>(width), static_cast<float>(height)};
    if (core_->launched()) {
        core_->resize(pixels);
        return;
    }
    std::string error = core_->launch({.surface = &frame_, .audio = audio_.get(), .bridge = bridge_.get(),
                                       .assets = assets_.attached() ? &assets_ : nullptr},
                                      pixels);
    if (!error.empty()) engine::logDebug("android host: %s", error.c_str());
    clockRunning_ = false;
    if (!recordingPath_.empty()) {
        recording_ = std::make_unique<core::RecordingFile>(*core_, recordingPath_, state_);
        engine::logDebug("android host: recording what is played into %s, saved at every pause", recordingPath_.c_str());
    }
}

double AndroidHost::secondsSinceLastFrame() {
    // Recorded frames are whole 1/60 s steps, as the runner replays them.
    if (recording_) return kRecordingFrameSeconds;
    auto now = std::chrono::steady_clock::now();
    double seconds = clockRunning_ ? std::chrono::duration<double>(now - lastFrame_).count() : kFirstFrameSeconds;
    lastFrame_ = now;
    clockRunning_ = true;
    return std::clamp(seconds, 0.0, kMaxFrameSeconds);
}

void AndroidHost::drawFrame() {
    if (live()) core_->frame(secondsSinceLastFrame());
}

void AndroidHost::pause() {
    if (!live()) return;
    core_->background();
    // The time spent in the background is no game time.
    clockRunning_ = false;
    saveRecording();
}

void AndroidHost::saveRecording() {
    if (!recording_) return;
    std::string error = recording_->save();
    if (!error.empty()) engine::logDebug("android host: recording not saved: %s", error.c_str());
}

void AndroidHost::resume() {
    if (live()) core_->foreground();
}

void AndroidHost::touchBegan(int id, float x, float y) {
    if (live()) core_->touchBegan(id, {x, y});
}

void AndroidHost::touchMoved(int id, float x, float y) {
    if (live()) core_->touchMoved(id, {x, y});
}

void AndroidHost::touchEnded(int id, float x, float y) {
    if (live()) core_->touchEnded(id, {x, y});
}

void AndroidHost::keyPressed(int androidKeyCode) {
    if (live()) core_->keyPressed(jvm::engineKeyCode(androidKeyCode));
}

void AndroidHost::keyReleased(int androidKeyCode) {
    if (live()) core_->keyReleased(jvm::engineKeyCode(androidKeyCode));
}

}  // namespace android_host
