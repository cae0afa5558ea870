// DesktopHost: the game in a desktop window - SDL2 for the window, input and a GLES 2
// context, SDL2_mixer for sound, real time for the clock; the host core does the rest.
//
// Usage:
//     desktop::DesktopHost host({.width = 540, .height = 960, .hostClassPath = ...});
//     define the host methods on host.bridge();
//     host.launch(entryHook);            // the core's launch steps in a new window
//     if (!host.error().empty()) ...     // no window or no GL: nothing to play on
//     while (host.runFrame()) {}         // until the window closes or the game ends itself
// The left mouse button is one finger; Escape and AC Back are the back key; minimising or
// hiding the window sends the app to the background and restoring it brings it back.
// Scripts drive the same host through core() in drawable pixels (origin top left), the
// same pixels the headless host uses.
// Does not: run its own loop (the caller calls runFrame), support more than one window, or
// deliver multi-touch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Surface.h"
#include "engine/host/TableHostBridge.h"
#include "platform/core/FrameClock.h"
#include "platform/core/HostCore.h"
#include "platform/desktop/DesktopLog.h"
#include "platform/desktop/SdlMixerAudioDevice.h"

struct SDL_Window;
union SDL_Event;

namespace desktop {

struct DesktopOptions {
    int width = 540;                       // window size in screen points
    int height = 960;
    std::string writableDir;               // created if missing; empty = the per-user data folder
    std::vector<std::string> assetRoots;   // empty = the game's asset folder
    std::vector<std::string> assetOverlays;  // searched before the game's assets (--assets)
    bool record = false;                   // keep a Recorder of log, audio and host calls
    std::string hostClassPath;             // the class the game's host calls name
    // Game time per frame (core::FrameClock): real time, or a fixed 1/60 s while recording,
    // so the headless runner replays the recording on the same frames.
    core::FrameTime frameTime = core::FrameTime::Real;
    // The game's debug and system lines: on the terminal unless told otherwise.
    LogPlaces log;
};

// The window and its GL context: framebuffer 0, presented by swapping buffers.
class SdlWindowSurface final : public engine::Surface {
public:
    SdlWindowSurface() = default;
    ~SdlWindowSurface() override;
    SdlWindowSurface(const SdlWindowSurface&) = delete;
    SdlWindowSurface& operator=(const SdlWindowSurface&) = delete;

    // Empty on success, otherwise why not.
    std::string open(int width, int height, const engine::GlContextAttributes& attributes);
    // The context destroyed with everything in it and a new one made on the same window, as
    // a phone does it; empty on success, otherwise why not.
    std::string remakeContext();
    SDL_Window* window() const { return window_; }
    unsigned framebuffer() const override { return 0; }
    void endFrame() override;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

class DesktopHost {
public:
    explicit DesktopHost(DesktopOptions options = {});
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    void launch(core::EntryHook hook);
    // Empty when the window and GL work, otherwise why not.
    const std::string& error() const { return error_; }

    // Handles pending input and window events, then (unless in the background) advances the
    // game by the frame clock's step and, if the picture changed, draws and presents it;
    // then waits for events until the application's animation interval is over, so frames
    // never run faster than it and an undrawn frame leaves the CPU idle. False once the
    // game ends.
    bool runFrame();
    bool running() const { return running_; }
    void quit() { running_ = false; }

    core::HostCore& core() { return core_; }
    engine::Director& director() { return core_.director(); }
    engine::TableHostBridge& bridge() { return bridge_; }
    // The GL context taken and a new one made between two frames (the script's lose-context).
    std::string loseContext();
    // Null unless recording.
    engine::Recorder* records() { return core_.recorder(); }
    const DesktopOptions& options() const { return options_; }
    // Empty unless options().log.file cannot be written (its lines then go to the terminal).
    const std::string& logError() const { return log_.error(); }

private:
    static DesktopOptions withDefaults(DesktopOptions options);
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void applyDrawableSize();
    engine::Vec2 toDrawable(int x, int y) const;
    void pace(std::uint64_t frameStart);

    DesktopOptions options_;
    std::string error_;
    DesktopLog log_;
    engine::TableHostBridge bridge_;
    SdlWindowSurface surface_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    std::unique_ptr<SdlMixerAudioDevice> audio_;
    // Last, so the scenes and textures go while the GL context and the sound still exist.
    core::HostCore core_;
    bool running_ = false;
    bool mouseDown_ = false;
    core::FrameClock clock_;
};

// The game's asset folder in this source tree.
std::string defaultAssetRoot();
// $XDG_DATA_HOME/bride-dress-up, else ~/.local/share/bride-dress-up.
std::string defaultWritableDir();
// $XDG_STATE_HOME/bride-dress-up/log.txt, else ~/.local/state/bride-dress-up/log.txt: where a
// session's log goes when it keeps no records of its own.
std::string defaultLogFile();

}  // namespace desktop
