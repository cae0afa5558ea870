#include "platform/android/AndroidHost.h"

#include <utility>

namespace android_host {

AndroidHost::AndroidHost(core::RecordingFile::StateOfTheGame dumpState)
    : JniHost({.name = "android", .frameTime = core::FrameTime::Real, .dumpState = std::move(dumpState)}) {}

void AndroidHost::setAssetManager(JNIEnv* env, jobject assetManager) {
    if (!assets_.attach(env, assetManager)) log("no asset manager: no picture or sound will load");
}

void AndroidHost::makeDevices(JavaVM* vm, const jni::JniClassLoader& classes) {
    audio_ = std::make_unique<JavaAudioDevice>(vm, classes);
}

// The view's own frame: its context is current on the renderer thread, and the view sizes it.
engine::Surface* AndroidHost::openSurface(const engine::GlContextAttributes&, engine::Size, std::string&) {
    return &frame_;
}

}  // namespace android_host
