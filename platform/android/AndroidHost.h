// AndroidHost: the game inside the Android app - what the natives of the activity's glue
// class drive. One per process (instance()), made when the app loads the library.
//
// Usage, in the order the activity and its GLSurfaceView renderer call it:
//     host.onLoad(vm, env, appClass, entryHook, stateOfTheGame);  // JNI_OnLoad: logcat, class loader, the hook
//     host.setWritableDir(filesDir);              // activity: before the surface exists
//     host.recordInput(filesDir + "/recording.txt");  // activity, debug builds only: before the surface
//     host.setAssetManager(env, assets);          // activity: the APK's assets
//     host.glContextAttributes(out);              // activity: the six ints for the EGL config
//     host.contextCreated();                      // GL thread: onSurfaceCreated
//     host.surfaceChanged(width, height);         // GL thread: first launches, later resizes
//     host.drawFrame();                           // GL thread: onDrawFrame, real elapsed time (1/60 s recording)
//     host.touchBegan(id, x, y); ...              // GL thread (queueEvent): view pixels, top left
//     host.pause(); host.resume();                // GL thread (queueEvent): background, foreground
// Its devices: the GLSurfaceView's frame, the Java audio player (BrideAudio), the APK's
// assets, the host activity's static methods through JNI (found with the app's class
// loader), logcat as the system log.
// A new GL context after the launch means the old one died with every texture and shader
// the game had made (the activity keeps its context over a pause where the device can):
// contextCreated() then says so, nothing more is drawn, and the activity starts the game
// afresh (nothing is kept between runs anyway).
// Recording (a debug option the activity passes on only in a debuggable app): from the
// launch on, every frame is a fixed 1/60 s, and what is played is a runner script that is
// saved with the scene beside it (core::RecordingFile: <path> and <path>.dump.json, each
// written whole) whenever the app pauses, so leaving the app loses nothing.
// Does not: run on a JVM that is not Android (platform/jvm does), or rebuild GL objects.
#pragma once

#include <jni.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/android/ApkAssetSource.h"
#include "platform/android/GlSurfaceViewFrame.h"
#include "platform/android/JavaAudioDevice.h"
#include "platform/android/LogcatSink.h"
#include "platform/core/HostCore.h"
#include "platform/core/InputRecording.h"
#include "platform/core/RecordingFile.h"
#include "platform/jvm/JvmClassLoader.h"
#include "platform/jvm/JvmHostBridge.h"

namespace android_host {

class AndroidHost {
public:
    // The process's host; it lives until the process ends, like the application object.
    static AndroidHost& instance();

    // `appClass`: a class of the app (the natives' glue class); its loader finds the host
    // activity and the audio player from any thread.
    // `state`: the game's members for scene dumps (the recording's).
    void onLoad(JavaVM* vm, JNIEnv* env, jclass appClass, core::EntryHook hook, core::RecordingFile::StateOfTheGame state);
    void setWritableDir(std::string dir);
    // Before the launch: record what is played into this runner script; ignored after it.
    void recordInput(std::string scriptPath);
    void setAssetManager(JNIEnv* env, jobject assetManager);
    void glContextAttributes(int out[6]);

    // False when the game launched on an earlier context, which is gone with its objects.
    bool contextCreated();
    void surfaceChanged(int width, int height);
    void drawFrame();
    void pause();
    void resume();
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void keyPressed(int androidKeyCode);
    void keyReleased(int androidKeyCode);

    // A frame after a long stall (a debugger, a slow device) advances the game at most this much.
    static constexpr double kMaxFrameSeconds = 0.25;
    static constexpr double kFirstFrameSeconds = 1.0 / 60.0;
    static constexpr double kRecordingFrameSeconds = 1.0 / core::InputRecording::kFramesPerSecond;

private:
    AndroidHost() = default;
    bool live() const { return core_ && core_->launched() && !contextLost_; }
    double secondsSinceLastFrame();
    void saveRecording();

    JavaVM* vm_ = nullptr;
    LogcatSink logcat_;
    jvm::JvmClassLoader classes_;
    ApkAssetSource assets_;
    GlSurfaceViewFrame frame_;
    std::unique_ptr<jvm::JvmHostBridge> bridge_;
    std::unique_ptr<JavaAudioDevice> audio_;
    std::unique_ptr<core::HostCore> core_;
    core::RecordingFile::StateOfTheGame state_;
    std::string recordingPath_;
    std::unique_ptr<core::RecordingFile> recording_;
    bool contextLost_ = false;
    bool clockRunning_ = false;
    std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace android_host
