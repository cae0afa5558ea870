// HeadlessHost: the game on no screen at all - EGL surfaceless GL (or no GL), stepped
// time, recorded audio and host calls. Tests, benchmarks and the headless runner use it.
//
// Usage:
//     headless::HeadlessHost host({.width = 1080, .height = 1920});
//     host.launch(bride_entry_hook);   // entry hook, GL attributes, view, launch
//     host.tap(540, 1400);             // screen pixels, origin top left
//     host.advance(0.5);               // 30 frames of 1/60 s
//     engine::Image frame = host.screenshot();
// With `gpu = false` it draws through the null renderer: no pixels, but quicker, for tests
// that only look at the scene tree and the records.
// Does not: sleep or read the wall clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "engine/host/TableHostBridge.h"
#include "engine/image/Image.h"
#include "engine/input/Listeners.h"
#include "platform/headless/EglSurfaceless.h"
#include "engine/debug/Recorder.h"

namespace headless {

struct HeadlessOptions {
    int width = 1080;
    int height = 1920;
    bool gpu = true;
    std::string writableDir;               // created if missing; empty = a temp dir
    std::vector<std::string> assetRoots;   // empty = the game's asset folder
    std::string hostClassPath;             // empty = the game's host activity class
};

using EntryHook = void (*)(void*);

class HeadlessHost {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessHost(HeadlessOptions options = {});
    ~HeadlessHost();

    // Empty when the host works, otherwise why not (no EGL, no GL, ...).
    const std::string& error() const { return error_; }

    // Runs the entry hook, makes the GL context, the engine and the view, then launches.
    void launch(EntryHook hook);
    // For tests that build scenes themselves: the engine and view, no application.
    void startWithoutApplication();

    engine::Engine& engine() { return *engine_; }
    engine::Director& director() { return engine_->director(); }
    engine::TableHostBridge& bridge() { return bridge_; }
    engine::Recorder& records() { return recorder_; }
    const HeadlessOptions& options() const { return options_; }

    void step(int frames = 1);
    void advance(double seconds);

    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void tap(float x, float y);  // down, one frame, up
    // The same tap at a design point of the running layer (a convenience for tests).
    void tapDesign(float x, float y);
    void keyDown(engine::KeyCode key);
    void keyUp(engine::KeyCode key);
    void background();
    void foreground();

    engine::Image screenshot();

private:
    void buildEngine();
    void defineHostMethods();

    HeadlessOptions options_;
    std::string error_;
    engine::Recorder recorder_;
    EglSurfaceless gl_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::NullAudioDevice audioDevice_;
    engine::TableHostBridge bridge_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Application* launchedApp_ = nullptr;
};

// The game's asset folder in this source tree.
std::string defaultAssetRoot();

}  // namespace headless
