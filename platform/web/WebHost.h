// WebHost: the game in a web page - a WebGL canvas, Web Audio, the page's pointer, keys and
// visibility, and the browser's animation frames as the loop, all handed to the host core.
//
// Usage (the whole of a web app):
//     static web::WebHost host({.record = web::pageQueryHas("record")});
//     static engine::TableHostBridge bridge(classPath);   // the app fills in the methods
//     host.setDumpState(stateOfTheGame);
//     host.start(entryHook, bridge);                       // returns; the page runs the loop
// start() loads the game, makes the WebGL context with the game's attributes, the audio
// device and the console log, and has the browser decode the game's pictures (WebPictures);
// once they are decoded it launches the core on the canvas's drawing buffer and asks the
// browser for a frame each time the screen refreshes. Each frame advances the game by
// the frame clock's step (core::FrameClock: real time, at most a quarter second), after
// following the canvas's size. A hidden page is the app in the background; shown again, it
// comes back, and the time it was hidden is not game time. Without WebGL the page is told
// why and nothing runs. A context the browser takes is asked back, the game goes on
// undrawn meanwhile, and it is drawn again when the browser restores it (WebContextLoss).
// With `recordInput` on, the host records what the person plays (core::InputRecording) and
// steps every drawn frame by exactly 1/60 s of game time, so the headless runner replays
// the recording frame for frame; the clock paces it (FrameTime::FixedPaced): at most one
// frame per animation frame, and on a screen faster than 60 Hz only 60 a second. The
// page is told (Module.onBrideRecording) so it can offer saveRecording(), which downloads
// the runner script "<stem>-N.txt" and the scene now as "<stem>-N.txt.dump.json".
// The page may bring the later screens' files while the title plays (index.html's rest
// package): until they are in and their pictures decoded (restDecoded()), a scene change
// the game asks for waits, undrawn and unstepped, with the page's loading bar over the
// game, so no screen ever shows blank or half-drawn pictures.
// The host must outlive the page's loop: make it static.
// Does not: lay out the page, or know the game (the app gives it the bridge and the dump's
// state).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/HostBridge.h"
#include "engine/scene/Scene.h"
#include "platform/core/FrameClock.h"
#include "platform/core/HostCore.h"
#include "platform/core/InputRecording.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebContextLoss.h"
#include "platform/web/WebGlSurface.h"
#include "platform/web/WebLogSink.h"
#include "platform/web/WebPictures.h"

namespace web {

struct WebOptions {
    std::string canvas = "#canvas";                        // CSS selector of the page's canvas
    std::vector<std::string> assetRoots = {"/assets"};     // where the page puts the data packages
    std::string writableDir = "/writable";                 // in the page's memory file system
    bool record = false;                                   // keep the core's records (tests)
    bool recordInput = false;                              // record the person's play as a runner script
    std::string recordingFileStem = "recording";           // the saved recordings' names, numbered
};

// The records the page's test hooks can ask for, in the order web_page.js numbers them.
enum class RecordKind : int { Log = 0, SystemLog = 1, Audio = 2, HostCalls = 3 };

class WebHost {
public:
    explicit WebHost(WebOptions options = {});
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // False when the game cannot run here (no WebGL); the page has been told why. The game
    // launches at once and plays once the browser has decoded the first screen's pictures
    // (picturesDecoded()).
    bool start(core::EntryHook hook, engine::HostBridge& bridge);
    // From web_pictures.js: the first screen's pictures are decoded (or left to the engine).
    void picturesDecoded();
    // From web_pictures.js: a picture decoded after the launch (or given up on).
    void pictureSettled(const std::string& picture);
    // From web_pictures.js: the later files are in and every picture has settled.
    void restDecoded();

    void setDumpState(std::function<engine::MemberList()> state) { dumpState_ = std::move(state); }
    core::HostCore& core() { return core_; }
    const WebOptions& options() const { return options_; }

    // The page's events, from web_input.js; phase 0 began, 1 moved, 2 ended.
    void pointer(int phase, float x, float y);
    void key(bool down, int webKey);
    void visibility(bool visible);
    // One turn of the page's loop.
    void frame();

    // For the page's test hooks: the scene dump, and one kind of record as lines (empty
    // unless recording).
    std::string dump();
    std::string records(RecordKind kind);
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    bool recordingInput() const { return recording_ != nullptr; }
    // Downloads the recording so far and the scene now; the script's file name, or empty
    // when not recording. Recording goes on: a later save holds everything from the start.
    std::string saveRecording();

    // The host the page's events go to (the one that was started last).
    static WebHost* current();

private:
    WebOptions options_;
    WebLogSink console_;
    core::HostCore core_;
    std::unique_ptr<WebGlSurface> surface_;
    std::unique_ptr<WebContextLoss> contextLoss_;
    std::unique_ptr<WebAudioDevice> audio_;
    WebPictures pictures_;
    bool playing_ = false;  // the frames run
    std::function<engine::MemberList()> dumpState_;
    std::unique_ptr<core::InputRecording> recording_;
    int recordingsSaved_ = 0;
    // A scene change waits for the later files: true while it does (the bar shows).
    bool holdForRest();

    bool restDecoded_ = false;
    bool waitingForRest_ = false;
    core::FrameClock clock_;
    std::uint64_t framesDrawn_ = 0;
};

// True when the page's address has ?name (or &name) in its query.
bool pageQueryHas(const std::string& name);

}  // namespace web
