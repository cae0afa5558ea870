// JvmHost: the game inside a Java process - what the native methods of the host activity
// drive. One per process (instance()), made when the JVM loads the library.
//
// Usage, in the order a host activity calls it:
//     host.onLoad(vm, env, entryHook, options);   // JNI_OnLoad: keep the VM, run the hook
//     host.setWritableDir(path);                  // optional, before the surface
//     host.recordInput(scriptPath);               // optional, before the surface
//     host.glContextAttributes(out);              // the six ints for the GL context
//     host.surfaceCreated(width, height);         // the surface, the engine, the launch
//     host.renderFrame();                         // one 1/60 s frame, once per frame
//     host.touchBegan(id, x, y); ...              // view pixels, origin top left
//     host.pause(); host.resume();                // background and foreground
// Host calls of the game go through a JvmHostBridge, i.e. real JNI into the host activity.
// Its devices: the surface the app's surface maker gives (an off-screen EGL frame on a
// desktop JVM), no sound, stderr as the system log. With `record` on (test libraries only),
// the core keeps every log line, audio request and host call for the test natives.
// recordInput() records what is played from the launch on as a runner script (frames are
// 1/60 s here anyway), saved with the scene beside it at every pause, as the Android host
// does (core::RecordingFile).
// Does not: run on Android (platform/android binds the activity's own GL surface), play
// sound, or resize the surface after launch (a second surfaceCreated with another size is
// logged and ignored).
#pragma once

#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Surface.h"
#include "platform/core/HostCore.h"
#include "platform/core/RecordingFile.h"
#include "platform/jvm/JvmClassLoader.h"
#include "platform/jvm/JvmHostBridge.h"
#include "platform/jvm/JvmLogSink.h"

namespace jvm {

// Makes and makes current a GL context of the given attributes with a frame of the given
// size; null (and `error` set) when it cannot.
using SurfaceMaker = std::function<std::unique_ptr<engine::Surface>(const engine::GlContextAttributes&, int width,
                                                                   int height, std::string& error)>;

struct JvmHostOptions {
    std::vector<std::string> assetRoots;
    std::string writableDir;  // until the activity sets its own
    SurfaceMaker makeSurface;
    bool record = false;
    // The game's members for scene dumps (an input recording's).
    core::RecordingFile::StateOfTheGame dumpState;
    // A class of the app (the natives' glue class), whose class loader finds the host
    // activity from threads the library attached itself; null: plain FindClass.
    const char* loaderClass = nullptr;
};

class JvmHost {
public:
    // The process's host; it lives until the process ends, like the application object.
    static JvmHost& instance();

    void onLoad(JavaVM* vm, JNIEnv* env, core::EntryHook hook, JvmHostOptions options);
    // Where the game writes its files (the captured picture). Takes effect at surfaceCreated.
    void setWritableDir(std::string dir) { options_.writableDir = std::move(dir); }
    // Where to record what is played (a runner script). Before surfaceCreated; ignored after.
    void recordInput(std::string scriptPath);
    void glContextAttributes(int out[6]);
    void surfaceCreated(int width, int height);
    void renderFrame();
    void pause();
    void resume();
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void keyPressed(int androidKeyCode);
    void keyReleased(int androidKeyCode);

    JavaVM* vm() const { return vm_; }
    // Null until onLoad.
    core::HostCore* core() { return core_.get(); }
    bool launched() const { return core_ && core_->launched(); }

    static constexpr double kFrameSeconds = 1.0 / 60.0;

private:
    JvmHost() = default;

    JavaVM* vm_ = nullptr;
    JvmHostOptions options_;
    JvmLogSink stderrLog_;
    JvmClassLoader classes_;
    std::unique_ptr<JvmHostBridge> bridge_;
    std::unique_ptr<engine::Surface> surface_;
    std::unique_ptr<core::HostCore> core_;
    std::string recordingPath_;
    std::unique_ptr<core::RecordingFile> recording_;
};

}  // namespace jvm
