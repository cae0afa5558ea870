// HeadlessHost: the game on no screen at all - EGL surfaceless GL (or no GL), stepped
// time, recorded audio and host calls. Tests, benchmarks and the headless runner use it.
//
// Usage:
//     headless::HeadlessHost host({.width = 1080, .height = 1920, .hostClassPath = ..., .hostMethods = ...});
//     host.launch(entryHook);          // the core's launch steps on an off-screen surface
//     host.tap(540, 1400);             // screen pixels, origin top left
//     host.advance(0.5);               // 30 frames of 1/60 s
//     engine::Image frame = host.screenshot();
//     host.loseContext();              // the EGL context destroyed and a new one made, as on a phone
// With `gpu = false` it draws through the null renderer: no pixels, but quicker, for tests
// that only look at the scene tree and the records. The dump's frames_drawn counts the
// frames drawn. Host methods answer only for the
// class path and the methods given; each does nothing but get recorded.
// Does not: sleep or read the wall clock.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/host/TableHostBridge.h"
#include "platform/core/HostCore.h"
#include "platform/egl/EglSurfaceless.h"

namespace headless {

struct HostMethodEntry {
    std::string name;
    std::string signature;
};

struct HeadlessOptions {
    int width = 1080;
    int height = 1920;
    bool gpu = true;
    std::string writableDir;                   // created if missing; empty = a temp dir
    std::vector<std::string> assetRoots;       // empty = the game's asset folder
    std::vector<std::string> assetOverlays;    // searched before the assets and their class folders
    std::string hostClassPath;                 // the class the host methods belong to
    std::vector<HostMethodEntry> hostMethods;  // answered (and recorded) host methods
    // Draw every frame (what tests and benchmarks of drawing measure); false leaves a frame
    // that draws the same as the last one undrawn, as the real hosts and the runner do.
    bool drawUnchangedFrames = true;
    // Redraw only what changed on its frame buffer (which keeps its pixels); off, every
    // frame is drawn whole.
    bool damageOnly = true;
};

class HeadlessHost {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessHost(HeadlessOptions options = {});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Empty when the host draws, otherwise why not (no EGL, no GL, ...).
    const std::string& error() const { return error_; }

    void launch(core::EntryHook hook);

    core::HostCore& core() { return core_; }
    engine::Engine& engine() { return core_.engine(); }
    engine::Director& director() { return core_.director(); }
    engine::TableHostBridge& bridge() { return bridge_; }
    engine::Recorder& records() { return *core_.recorder(); }
    const HeadlessOptions& options() const { return options_; }

    void step(int frames = 1);
    // Rounded to whole frames, so "wait 0.5" is exactly 30 frames.
    void advance(double seconds);

    void touchDown(float x, float y) { core_.touchBegan(0, {x, y}); }
    void touchMove(float x, float y) { core_.touchMoved(0, {x, y}); }
    void touchUp(float x, float y) { core_.touchEnded(0, {x, y}); }
    void tap(float x, float y);  // down, one frame, up
    void keyDown(engine::KeyCode key) { core_.keyPressed(key); }
    void keyUp(engine::KeyCode key) { core_.keyReleased(key); }
    void background() { core_.background(); }
    void foreground() { core_.foreground(); }

    engine::Image screenshot() { return core_.screenshot(); }

    // The GL context taken away as a phone takes it: the core hears of it, then the EGL
    // context is destroyed with everything in it. Frames go on and draw nothing.
    void loseSurface();
    // A new EGL context and frame, and the core restores onto them. Empty on success, else why.
    std::string createSurface();
    // Both at once, between two frames: no game time passes. Empty on success, else why.
    std::string loseContext();

private:
    static HeadlessOptions withDefaults(HeadlessOptions options);

    HeadlessOptions options_;
    std::string error_;
    engine::GlContextAttributes attributes_;
    // The devices outlive the core, which drops scenes and textures while GL is current.
    egl::EglSurfaceless gl_;
    engine::NullAudioDevice audio_;
    engine::TableHostBridge bridge_;
    core::HostCore core_;
};

// The game's asset folder in this source tree.
std::string defaultAssetRoot();

}  // namespace headless
