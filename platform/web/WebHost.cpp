#include "platform/web/WebHost.h"

#include <emscripten/emscripten.h>  // Required for: emscripten_set_main_loop_arg, emscripten_get_now, EMSCRIPTEN_KEEPALIVE

#include "engine/base/Log.h"
#include "engine/debug/SceneDump.h"
#include "platform/web/WebJs.h"
#include "platform/web/WebKeys.h"
#include "platform/web/WebPage.h"

namespace web {

namespace {

WebHost* currentHost = nullptr;

void frameThunk(void* host) { static_cast<WebHost*>(host)->frame(); }

double nowSeconds() { return emscripten_get_now() / 1000.0; }

}  // namespace

bool pageQueryHas(const std::string& name) { return web_page_query_has(name.c_str()) != 0; }

WebHost* WebHost::current() { return currentHost; }

WebHost::WebHost(WebOptions options)
    : options_(std::move(options)),
      core_({.assetRoots = options_.assetRoots, .writableDir = options_.writableDir, .record = options_.record,
             .viewTitle = "web"}) {}

WebHost::~WebHost() {
    if (currentHost == this) currentHost = nullptr;
}

bool WebHost::start(core::EntryHook hook, engine::HostBridge& bridge) {
    currentHost = this;
    // The browser decodes off this thread, from the folders the engine searches: its screen
    // class is known once launching finished sets the design resolution, before the first
    // picture is asked for, which begins the decode.
    pictures_.decodeOnFirstUse([this] { return core_.engine().files().assetRoots(); });
    web_page_expose();
    engine::GlContextAttributes attributes = core_.load(hook);
    surface_ = std::make_unique<WebGlSurface>(options_.canvas, attributes);
    if (!surface_->error().empty()) {
        engine::logDebug("web: %s", surface_->error().c_str());
        web_page_show_error(surface_->error().c_str());
        return false;
    }
    audio_ = std::make_unique<WebAudioDevice>();
    // The game builds its first screen while the browser decodes: a picture not decoded yet
    // is written when it is (pictureSettled), and the first frame waits for picturesDecoded().
    std::string error = core_.launch(
        {.surface = surface_.get(), .audio = audio_.get(), .bridge = &bridge, .pictures = &pictures_},
        surface_->drawingBufferSize());
    if (!error.empty()) {
        engine::logDebug("web: the renderer did not start: %s", error.c_str());
        web_page_show_error(error.c_str());
        return true;
    }
    contextLoss_ = std::make_unique<WebContextLoss>(options_.canvas, core_, *surface_);
    pictures_.start();  // a first screen with no picture still waits for the decode's end
    return true;
}

void WebHost::picturesDecoded() {
    if (!contextLoss_ || playing_) return;
    playing_ = true;
    web_input_attach(options_.canvas.c_str());
    if (options_.recordInput) {
        recording_ = std::make_unique<core::InputRecording>(core_);
        engine::logDebug("web: recording what is played, in fixed 1/60 s frames");
        web_page_recording_started();
    }
    clock_ = core::FrameClock(recording_ ? core::FrameTime::FixedPaced : core::FrameTime::Real);
    // 0 frames a second: the browser's animation frames, one per screen refresh.
    emscripten_set_main_loop_arg(frameThunk, this, 0, false);
    // The first one now rather than at the next animation frame: the page shows it at the
    // next refresh either way, and the game's first picture is not held up by one more turn.
    frame();
}

void WebHost::pictureSettled(const std::string& picture) {
    if (core_.launched()) core_.engine().textures().hostPictureSettled(picture);
}

void WebHost::frame() {
    core::FrameStep step = clock_.next(nowSeconds());
    if (surface_->fitDrawingBuffer()) core_.resize(surface_->drawingBufferSize());
    if (core_.inBackground() || !step.due) return;
    core_.frame(step.seconds);
    if (++framesDrawn_ == 1) web_page_first_frame();
}

std::string WebHost::saveRecording() {
    if (!recording_) return {};
    std::string name = options_.recordingFileStem + "-" + std::to_string(++recordingsSaved_) + ".txt";
    core::RecordedSession saved = recording_->session(name, dumpState_ ? dumpState_() : engine::MemberList{});
    std::string dumpName = core::InputRecording::dumpFileName(name);
    downloadText(saved.script, name, "text/plain");
    downloadText(saved.dump, dumpName, "application/json");
    engine::logDebug("web: the recording (%llu events) downloads as %s and %s",
                     static_cast<unsigned long long>(recording_->eventCount()), name.c_str(), dumpName.c_str());
    return name;
}

void WebHost::pointer(int phase, float x, float y) {
    engine::Vec2 at{x, y};
    switch (phase) {
        case 0: core_.touchBegan(0, at); break;
        case 1: core_.touchMoved(0, at); break;
        default: core_.touchEnded(0, at); break;
    }
}

void WebHost::key(bool down, int webKey) {
    engine::KeyCode code = engineKeyCode(webKey);
    if (down) core_.keyPressed(code);
    else core_.keyReleased(code);
}

void WebHost::visibility(bool visible) {
    if (visible) {
        // The time the page was hidden is not game time.
        clock_.restart();
        core_.foreground();
    } else {
        core_.background();
    }
}

std::string WebHost::dump() {
    if (!core_.launched()) return "{}";
    return engine::dumpScene(core_.director(), dumpState_ ? dumpState_() : engine::MemberList{});
}

std::string WebHost::records(RecordKind kind) {
    engine::Recorder* r = core_.recorder();
    if (!r) return {};
    std::string out;
    auto add = [&out](const std::string& line) {
        if (!out.empty()) out += '\n';
        out += line;
    };
    switch (kind) {
        case RecordKind::Log: for (const auto& line : r->log) add(line); break;
        case RecordKind::SystemLog: for (const auto& line : r->syslog) add(line.tag + ": " + line.text); break;
        case RecordKind::Audio: for (const auto& record : r->audio) add(engine::Recorder::audioJson(record)); break;
        case RecordKind::HostCalls:
            for (const auto& record : r->hostCalls) add(engine::Recorder::hostJson(record));
            break;
    }
    return out;
}

}  // namespace web

// The page's events and test hooks (web_input.js, web_page.js) reach the host here.
extern "C" {

EMSCRIPTEN_KEEPALIVE void web_host_pointer(int phase, float x, float y) {
    if (auto* host = web::WebHost::current()) host->pointer(phase, x, y);
}

EMSCRIPTEN_KEEPALIVE void web_host_pictures_ready() {
    if (auto* host = web::WebHost::current()) host->picturesDecoded();
}

EMSCRIPTEN_KEEPALIVE void web_host_picture_settled(const char* name) {
    if (auto* host = web::WebHost::current(); host && name) host->pictureSettled(name);
}

EMSCRIPTEN_KEEPALIVE void web_host_key(int down, int webKey) {
    if (auto* host = web::WebHost::current()) host->key(down != 0, webKey);
}

EMSCRIPTEN_KEEPALIVE void web_host_visibility(int visible) {
    if (auto* host = web::WebHost::current()) host->visibility(visible != 0);
}

// The returned text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* web_host_dump() {
    static std::string text;
    auto* host = web::WebHost::current();
    text = host ? host->dump() : "{}";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* web_host_records(int kind) {
    static std::string text;
    auto* host = web::WebHost::current();
    bool known = kind >= 0 && kind <= static_cast<int>(web::RecordKind::HostCalls);
    text = host && known ? host->records(static_cast<web::RecordKind>(kind)) : "";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void web_host_play_effect(const char* name) {
    auto* host = web::WebHost::current();
    if (host && host->core().launched() && name) host->core().engine().audio().playEffect(name);
}

// The saved script's file name, or "" when the page does not record.
EMSCRIPTEN_KEEPALIVE const char* web_host_save_recording() {
    static std::string name;
    auto* host = web::WebHost::current();
    name = host ? host->saveRecording() : "";
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE double web_host_frames() {
    auto* host = web::WebHost::current();
    return host ? static_cast<double>(host->framesDrawn()) : 0;
}
}
