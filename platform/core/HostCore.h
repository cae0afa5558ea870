// HostCore: what every host shares - the launch steps in order, input, background and
// foreground, and the frame. A host makes its devices and hands them to the core, and keeps
// only what its platform does its own way (its loop, clock and pacing; see docs/architecture.md).
//
// Usage (the whole of a host):
//     core::HostCore core({.assetRoots = {...}, .writableDir = dir, .record = false});
//     engine::GlContextAttributes gl = core.load(entryHook, jniEnv);   // hook, app, GL attributes
//     ... make a GL context with `gl`, the audio device, the host bridge ...
//     core.launch({.surface = &surface, .audio = &audio, .bridge = &bridge}, {w, h});
//     while (...) {
//         core.touchBegan(0, {x, y});      // between frames, surface pixels, origin top left
//         core.frame(1.0 / 60);            // tick; draw and end the frame if the picture changed
//     }
// A frame is a value (engine::FrameList): the director writes it, the core compares it with
// the last one drawn (engine::StillScreen), and a frame the same as that one is not drawn or
// presented (the game still steps). A host that draws on demand calls step() and, when it
// says the picture changed or the host lost its picture, draw(), which draws and presents
// the frame and counts it (the dump's frames_drawn).
// The launch order is the design's: entry hook, application instance, GL attributes,
// engine, asset roots and writable directory, view, launching finished. The engine picks
// its screen class when launching finished sets the design resolution, and looks files up
// in the overlays, then the class's folder of each root, then the root. Input and lifecycle
// calls reach the game at once; hosts call them on the engine's thread between frames, so
// every event lands on a frame boundary. background()/foreground() act once per change.
// With `record` on, a Recorder keeps every log line, audio request and host call, stamped
// with the frame and game time (the runner and the tests turn it on; shipping hosts don't).
// A host that may lose its process (Android) keeps saveState()'s record and, when the
// system recreates it, hands the record back with setSavedState() before launch: the game
// then opens where the player was. Without one, launch is the design's fresh start.
// A phone or a browser may take the GL context at any time: contextLost() when it is gone,
// contextRestored() when a new one is current; the game goes on meanwhile and nothing it
// shows changes for it (see Engine::contextLost).
// Input observers hear every touch, key and lifecycle event with the frame it arrived
// before (record-and-replay uses them).
// Does not: make GL contexts, windows or sound devices, read a clock, or run a loop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Files.h"
#include "engine/base/Geometry.h"
#include "engine/debug/Recorder.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "engine/gfx/HostPictures.h"
#include "engine/gfx/FrameWriter.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/StillScreen.h"
#include "engine/gfx/Surface.h"
#include "engine/host/HostBridge.h"
#include "engine/image/Image.h"
#include "engine/input/Listeners.h"

namespace core {

// The library's entry hook, given the JNI environment of the loading thread (null without a JVM).
using EntryHook = void (*)(void* jniEnv);

struct CoreOptions {
    std::vector<std::string> assetRoots;  // the game's assets, searched in order (each after its screen class's folder)
    std::vector<std::string> assetOverlays;  // searched before everything (a person's own folder)
    std::string writableDir;              // created if missing
    bool record = false;                  // keep a Recorder
    std::string viewTitle = "host";       // the name of the view the host's surface becomes
    // Draw and present every frame, changed or not (tests and benchmarks that measure drawing).
    bool drawUnchangedFrames = false;
    // On a surface that keeps its pixels, redraw only what changed since the last frame
    // drawn; off, every frame is drawn whole (the pictures are the same either way).
    bool damageOnly = true;
};

// The devices a host hands over; each may be null (no GL: nothing is drawn; no audio:
// silence; no bridge: every host-method lookup fails, as on a host that lacks them).
struct Devices {
    engine::Surface* surface = nullptr;
    engine::AudioDevice* audio = nullptr;
    engine::HostBridge* bridge = nullptr;
    // Assets that are no files (Android's APK), searched after the asset roots.
    const engine::AssetSource* assets = nullptr;
    // A decoder of the platform's own that writes pictures into textures (the browser's).
    engine::HostPictures* pictures = nullptr;
};

// One event as the core received it, for observers (record-and-replay).
struct InputEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, KeyPressed, KeyReleased, Background, Foreground };
    Kind kind;
    std::uint64_t frame = 0;  // frames drawn before the event arrived
    int touchId = 0;
    engine::Vec2 pixel;       // surface pixels, origin top left (touches)
    engine::KeyCode key = engine::KeyCode::None;
};

class HostCore {
public:
    explicit HostCore(CoreOptions options);
    ~HostCore();
    HostCore(const HostCore&) = delete;
    HostCore& operator=(const HostCore&) = delete;

    // Launch steps 1-3: runs the entry hook, takes the application instance it made and
    // asks it for the GL context attributes the host must make its context with.
    engine::GlContextAttributes load(EntryHook hook, void* jniEnv = nullptr);
    // Launch steps 4-7 on the host's devices: the engine, asset roots and writable
    // directory, a view of `framePixels`, then the application's launching finished.
    // Empty on success, otherwise why the renderer could not start (the game then runs
    // on the null renderer and draws nothing).
    std::string launch(const Devices& devices, engine::Size framePixels);
    bool launched() const { return engine_ != nullptr; }
    // Before launch: where the game may write (a host may learn it after load).
    void setWritableDir(std::string dir);
    // Before launch: the record an earlier process saved; launch gives it to the
    // application just before launching finished. The game judges it (a record it cannot
    // read is logged and the game starts at its first screen).
    // Even an empty record is handed over: a host that kept one keeps what it kept.
    void setSavedState(std::vector<std::uint8_t> record) { savedState_ = std::move(record); }
    // Before launch: every frame drawn whole, whatever the surface keeps. A host recording
    // what is played does this: the runner replays a recording with whole frames, as the
    // desktop window and the page draw, so the recorded dump is the replay's.
    void drawWholeFrames() { options_.damageOnly = false; }
    // A record is a few dozen bytes; a host refuses to take one near this size at all (it is
    // plainly something else), rather than hold it until the launch.
    static constexpr std::size_t kMaxSavedStateBytes = 64u << 10;
    // After launch, on the engine's thread: the game's state as a record to keep; empty
    // before launch or when the game keeps nothing.
    std::vector<std::uint8_t> saveState() const;

    // One frame of `seconds` of game time: step(), then draw() where the picture changed
    // (or every frame with drawUnchangedFrames). True when it drew.
    bool frame(double seconds);
    // The frame's update, and its frame list written but not drawn: true when the picture
    // differs from the last one drawn. False, and nothing stepped, in the background.
    bool step(double seconds);
    // Draws the last frame stepped, ends it on the surface and counts it as drawn: after a
    // step that changed the picture, or where the host's picture was lost (a damaged window).
    // Nothing before the first step; without a context it is counted but not drawn.
    void draw();
    // The surface changed size: scenes built from now on see the new visible size.
    void resize(engine::Size framePixels);
    // The GL context is gone (the surface destroyed, the browser's GPU reset); call before the
    // host lets go of it, or as soon as it learns of it. No GL call is made. Frames go on:
    // the game steps as usual and nothing is drawn or presented until contextRestored().
    void contextLost();
    // A new GL context is current on the launch's surface (its framebuffer() read again):
    // the renderer's objects and every live texture are made again from their sources, and
    // the next frame draws. Empty on success, otherwise why not (nothing is drawn then).
    // A context still held is let go of first, so a host that cannot tell whether the old
    // one survived (Android's onSurfaceCreated) may call this alone.
    std::string contextRestored();
    bool hasContext() const { return engine_ && engine_->renderer().hasContext(); }

    void touchBegan(int id, engine::Vec2 pixel);
    void touchMoved(int id, engine::Vec2 pixel);
    void touchEnded(int id, engine::Vec2 pixel);
    void keyPressed(engine::KeyCode key);
    void keyReleased(engine::KeyCode key);
    void background();
    void foreground();
    bool inBackground() const { return inBackground_; }

    // The frame as shown, drawn again off-screen and read back upright.
    engine::Image screenshot();

    void addInputObserver(std::function<void(const InputEvent&)> observer);

    engine::Engine& engine() { return *engine_; }
    // What draws (GL, or nothing without it) and the frame it last drew, for tests and tools.
    engine::RenderDevice& device() { return *device_; }
    const engine::StillScreen& screen() const { return screen_; }
    engine::Director& director() { return engine_->director(); }
    engine::Application* application() const { return application_; }
    // Null unless recording.
    engine::Recorder* recorder() { return recorder_.get(); }
    const CoreOptions& options() const { return options_; }
    engine::Size framePixels() const { return frame_; }

private:
    void notify(InputEvent event);

    CoreOptions options_;
    std::unique_ptr<engine::Recorder> recorder_;
    engine::Application* application_ = nullptr;
    std::unique_ptr<engine::RenderDevice> device_;
    std::unique_ptr<engine::FrameWriter> writer_;
    engine::StillScreen screen_;
    bool stepped_ = false;  // the last frame() stepped the game (it was not in the background)
    std::unique_ptr<engine::AudioDevice> silentAudio_;
    std::unique_ptr<engine::HostBridge> absentBridge_;
    std::unique_ptr<engine::HostBridge> recordingBridge_;
    engine::Surface* surface_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    engine::Size frame_;
    bool inBackground_ = false;
    std::optional<std::vector<std::uint8_t>> savedState_;
    std::vector<std::function<void(const InputEvent&)>> inputObservers_;
};

}  // namespace core
