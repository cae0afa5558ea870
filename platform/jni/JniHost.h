// JniHost: the game inside a Java process - what the natives of the app's glue class
// (BrideNative.java, registered from HostNatives.cpp) drive, on Android and on a desktop
// JVM alike. A platform derives from it and adds only what it differs in: its log, its GL
// surface, and (Android) its sound and the APK's assets.
//
// Usage, in the order the activity calls it:
//     JNI_OnLoad: return host.load(vm, entryHook);   // log, natives, class loader, the hook
//     host.setWritableDir(dir);                      // before the surface
//     host.recordInput(scriptPath);                  // optional, before the surface
//     host.setAssetManager(env, assets);             // the APK's assets (ignored off Android)
//     host.glContextAttributes(out);                 // the six ints for the GL config
//     host.setSavedState(record);                    // optional: a recreated activity's record
//     host.contextCreated();                         // renderer thread: each new GL context
//     host.surfaceChanged(width, height);            // renderer thread: first launches, then resizes
//     if (host.stepFrame()) host.drawFrame();        // once a refresh: step, and draw what changed
//     host.touchBegan(id, x, y); ...                 // view pixels, origin top left
//     host.pause(); host.resume();                   // background and foreground
//     host.saveState();                              // renderer thread: the record to keep
// One host per process (current()); it is never destroyed, since the VM may still call
// in while the process runs its exit handlers.
// Host calls of the game go through a JniHostBridge (real JNI into the host activity), with
// the class loader of the glue class, so a thread the library attached itself finds the
// activity too. Frames step by a core::FrameClock: `frameTime` outside recording, a fixed
// 1/60 s while recording, and the time spent paused is no game time.
// recordInput() records what is played from the launch on as a runner script, saved with
// the scene beside it at every pause (core::RecordingFile), so leaving the app loses nothing.
// A new GL context after the launch means the old one died with every texture and shader:
// contextCreated() then has the core make them all again on the new one (renewContext()
// first, for a platform that makes its contexts itself), and the game goes on as it was.
// The game's state survives a killed process as saveState()'s record, which the activity
// keeps and, when the system recreates it, hands back with setSavedState() before the
// launch; a record handed over after the launch is ignored (the running game is newer).
// Does not: check the thread (the activity calls everything but the set-up from its
// renderer thread, one call at a time), keep the record anywhere, or judge it (the game does).
#pragma once

#include <jni.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/Surface.h"
#include "platform/core/FrameClock.h"
#include "platform/core/HostCore.h"
#include "platform/core/RecordingFile.h"
#include "platform/jni/JniClassLoader.h"
#include "platform/jni/JniHostBridge.h"

namespace jni {

struct JniHostOptions {
    std::string name;                       // "jvm", "android": the view's title, the log lines' prefix
    std::vector<std::string> assetRoots;    // folders of assets (none on Android: the APK's)
    std::string writableDir;                // until the activity sets its own
    bool record = false;                    // keep the core's records (test libraries)
    core::FrameTime frameTime = core::FrameTime::Real;  // outside recording
    bool surfaceResizes = true;             // false: a later size is logged and ignored
    core::RecordingFile::StateOfTheGame dumpState;  // the game's members for a recording's dump
};

class JniHost {
public:
    virtual ~JniHost();
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // The host the natives drive: the last one loaded, or null.
    static JniHost* current();

    // JNI_OnLoad's work: installs the log, registers the natives of the glue class, keeps
    // its class loader, makes the bridge and the devices, and runs the entry hook. The JNI
    // version, or JNI_ERR (logged) when the glue class is missing or declares other natives.
    jint load(JavaVM* vm, core::EntryHook hook);

    void setWritableDir(std::string dir);
    // Before the launch: record what is played into this runner script; ignored after it.
    void recordInput(std::string scriptPath);
    virtual void setAssetManager(JNIEnv* env, jobject assetManager);
    void glContextAttributes(int out[6]);
    // A new GL context is current. After the launch the earlier one is gone with its objects,
    // and the game's are made again on this one (a failure is logged; nothing is drawn then).
    void contextCreated();
    // Before the launch: the record a killed process saved; the launch opens where it was.
    void setSavedState(std::vector<std::uint8_t> record);
    // True, and logged, when a record of `bytes` is too large to be one (the caller then
    // copies nothing of it).
    bool refusesSavedStateOf(std::size_t bytes) const;
    // The game's record to keep; before the launch the one handed over (empty without one).
    std::vector<std::uint8_t> saveState() const;
    void surfaceChanged(int width, int height);
    // The frame clock's step without the drawing: true when the picture changed and the
    // view should draw (drawFrame()).
    bool stepFrame();
    // Draws the last frame stepped: after a stepFrame() that said so, or when the view
    // wants its picture again (a new surface).
    void drawFrame();
    void pause();
    void resume();
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void keyPressed(int androidKeyCode);
    void keyReleased(int androidKeyCode);

    JavaVM* vm() const { return vm_; }
    // Null until load.
    core::HostCore* core() { return core_.get(); }
    bool launched() const { return core_ && core_->launched(); }

protected:
    explicit JniHost(JniHostOptions options);

    // What a platform differs in. The log is installed first, so every later line reaches it.
    virtual engine::LogSink& logSink() = 0;
    // At load, with the VM and the app's class loader: the devices that call into Java.
    virtual void makeDevices(JavaVM* vm, const JniClassLoader& classes);
    // On the renderer thread at the launch: the surface the game draws on, which the
    // platform owns and keeps for the process, or null with `error` set.
    virtual engine::Surface* openSurface(const engine::GlContextAttributes& attributes, engine::Size pixels,
                                         std::string& error) = 0;
    // On the renderer thread, after the launch, when a new context is asked for: make it
    // current on the launch's surface. Android's view has done so before it asks, so by
    // default nothing; empty on success, else why not.
    virtual std::string renewContext(const engine::GlContextAttributes& attributes, engine::Size pixels);
    virtual engine::AudioDevice* audio() { return nullptr; }
    virtual const engine::AssetSource* assets() const { return nullptr; }
    // A debug line of this host's own: "<name> host: <what>".
    void log(const std::string& what) const;

private:
    void launch(engine::Size pixels);
    void resize(engine::Size pixels);
    void saveRecording();

    JniHostOptions options_;
    JavaVM* vm_ = nullptr;
    JniClassLoader classes_;
    std::unique_ptr<JniHostBridge> bridge_;
    engine::Surface* surface_ = nullptr;  // the platform's
    std::unique_ptr<core::HostCore> core_;
    core::FrameClock clock_;
    std::string recordingPath_;
    std::unique_ptr<core::RecordingFile> recording_;
    std::optional<std::vector<std::uint8_t>> savedState_;  // handed over before the launch
};

}  // namespace jni
