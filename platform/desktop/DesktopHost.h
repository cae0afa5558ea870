// DesktopHost: the game in a desktop window - SDL2 for the window, input and a GLES 2
// context, SDL2_mixer for sound, real time for the clock.
//
// Usage:
//     desktop::DesktopHost host({.width = 540, .height = 960, .hostClassPath = game::kHostActivityClass});
//     host.launch(bride_entry_hook);    // log, entry hook, GL attributes, window, engine, view, launch
//     if (!host.error().empty()) ...    // no window or no GL: nothing to play on
//     while (host.runFrame()) {}        // until the window closes or the game ends itself
// The left mouse button is one finger; Escape and AC Back are the back key; minimising or
// hiding the window sends the app to the background and restoring it brings it back.
// Scripts drive the same host through touchDown()/keyDown()/... in drawable pixels (origin
// top left), the same pixels the headless host uses, and screenshot() reads the window's
// own frame.
// Does not: run its own loop (the caller calls runFrame), support more than one window, or
// deliver multi-touch.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/debug/Recorder.h"
#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "engine/gfx/Renderer.h"
#include "engine/host/TableHostBridge.h"
#include "engine/image/Image.h"
#include "engine/input/Listeners.h"
#include "platform/desktop/ConsoleLogSink.h"
#include "platform/desktop/SdlMixerAudioDevice.h"

struct SDL_Window;
union SDL_Event;

namespace desktop {

struct DesktopOptions {
    int width = 540;                       // window size in screen points
    int height = 960;
    std::string writableDir;               // created if missing; empty = the per-user data folder
    std::vector<std::string> assetRoots;   // empty = the game's asset folder
    bool record = false;                   // keep a Recorder of log, audio and host calls
    std::string hostClassPath;             // the class the game's host calls name
};

using EntryHook = void (*)(void*);

class DesktopHost {
public:
    // A frame that took longer than this (a stall, a debugger) counts as this long, so a
    // fade is never skipped in one step.
    static constexpr double kMaxFrameSeconds = 0.25;

    explicit DesktopHost(DesktopOptions options = {});
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    void launch(EntryHook hook);
    // Empty when the window and GL work, otherwise why not.
    const std::string& error() const { return error_; }

    // Handles pending input and window events, then (unless in the background) advances the
    // game by the real time since the last frame, draws and presents with vsync; frames
    // never run faster than the application's animation interval. False once the game ends.
    bool runFrame();
    bool running() const { return running_; }
    void quit() { running_ = false; }
    // Called after every frame (test hooks use it).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    engine::Engine& engine() { return *engine_; }
    engine::Director& director() { return engine_->director(); }
    engine::TableHostBridge& bridge() { return bridge_; }
    engine::Recorder& records() { return *recorder_; }
    bool recording() const { return recorder_ != nullptr; }
    const DesktopOptions& options() const { return options_; }

    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void keyDown(engine::KeyCode key);
    void keyUp(engine::KeyCode key);
    void background();
    void foreground();

    // The current frame, drawn again into the window's back buffer and read from there.
    engine::Image screenshot();

private:
    std::string openWindow();
    void buildEngine();
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void applyDrawableSize();
    float mouseScaleX() const;
    float mouseScaleY() const;
    void pace(std::uint64_t frameStart);

    DesktopOptions options_;
    std::string error_;
    ConsoleLogSink console_;
    std::unique_ptr<engine::Recorder> recorder_;
    engine::TableHostBridge bridge_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<SdlMixerAudioDevice> audio_;
    std::unique_ptr<engine::Engine> engine_;
    std::function<void()> frameHook_;
    bool running_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    std::uint64_t lastFrame_ = 0;
};

// The game's asset folder in this source tree.
std::string defaultAssetRoot();
// $XDG_DATA_HOME/bride-dress-up, else ~/.local/share/bride-dress-up.
std::string defaultWritableDir();

}  // namespace desktop
