// JvmHost: the game inside a Java process - what the native methods of the host activity
// drive. One per process (instance()), made when the JVM loads the library.
//
// Usage, in the order a host activity calls it:
//     host.onLoad(vm, env, bride_entry_hook, record);  // JNI_OnLoad: keep the VM, run the hook
//     host.setWritableDir(path);                        // optional, before the surface
//     host.glContextAttributes(out);                    // the six ints for the GL context
//     host.surfaceCreated(width, height);               // GL context, engine, view, launch
//     host.renderFrame();                               // one 1/60 s tick, once per frame
//     host.touchBegan(id, x, y); ...                    // view pixels, origin top left
//     host.pause(); host.resume();                      // background and foreground
// Host calls of the game go through a JvmHostBridge, i.e. real JNI into the host activity.
// On a JVM that is not Android the GL context is the headless host's (EGL surfaceless, an
// off-screen frame); frames step by a fixed 1/60 s, touches and keys arrive from Java.
// With `record` set, every log line since load is kept in memory for the test natives.
// Does not: run on Android (there the activity's own GL surface holds the context, and
// another backend must bind it), play sound (a null audio device), or resize the surface
// after launch (a second surfaceCreated with another size is logged and ignored).
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "engine/debug/Recorder.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/jvm/JvmClassLoader.h"
#include "platform/jvm/JvmHostBridge.h"
#include "platform/jvm/JvmLogSink.h"

namespace jvm {

class JvmHost {
public:
    // The process's host; it lives until the process ends, like the application object.
    static JvmHost& instance();

    // `appClass`: a class of the app (the natives' class), whose loader finds the host activity.
    void onLoad(JavaVM* vm, JNIEnv* env, jclass appClass, headless::EntryHook hook, bool record);
    // Where the game writes its files (the captured picture); the headless host's temporary
    // folder when not set. Takes effect at surfaceCreated.
    void setWritableDir(std::string dir) { writableDir_ = std::move(dir); }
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
    // Null until surfaceCreated.
    headless::HeadlessHost* surface() { return surface_.get(); }
    // Null unless onLoad was asked to record.
    engine::Recorder* records() { return records_.get(); }

private:
    JvmHost() = default;

    JavaVM* vm_ = nullptr;
    std::string writableDir_;
    JvmLogSink stderrLog_;
    std::unique_ptr<engine::Recorder> records_;
    JvmClassLoader classes_;
    std::unique_ptr<JvmHostBridge> bridge_;
    std::unique_ptr<headless::HeadlessHost> surface_;
};

}  // namespace jvm
