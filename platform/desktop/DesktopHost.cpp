/*
 * Runs the game in an SDL window with a GLES 2 context. launch loads the core first to learn which
 * GL attributes it wants, opens the window with them, then launches the core with the surface, the
 * audio device and the bridge; only full success sets running_. From then on runFrame drains SDL's
 * queue through handle, steps the core when the clock says a step is due, and lets pace wait out
 * the interval while it still handles events. Quitting only clears running_, which both loops
 * test.
 */
#include "platform/desktop/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/desktop/SdlKeys.h"

namespace desktop {

namespace {

// The counter's zero point is arbitrary, so only differences between two results mean anything.
double seconds(std::uint64_t counter) {
    return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::string defaultAssetRoot() { return BRIDE_ASSET_DIR; }

// A variable that is set but empty counts as unset, so the next choice is tried; the temporary
// folder is the last resort when neither names a place.
std::string defaultWritableDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/bride-dress-up";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/bride-dress-up";
    return (std::filesystem::temp_directory_path() / "bride-dress-up").string();
}

std::string defaultLogFile() {
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return std::string(xdg) + "/bride-dress-up/log.txt";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/state/bride-dress-up/log.txt";
    return (std::filesystem::temp_directory_path() / "bride-dress-up" / "log.txt").string();
}

// Either pointer may be null after an open that failed halfway. The context goes before its
// window, and SDL_Quit comes last because it shuts down every subsystem; DesktopHost declares its
// audio device and core after the surface, so they are already gone by then.
SdlWindowSurface::~SdlWindowSurface() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// The attributes have to be set before the window is created, since SDL chooses the window's pixel
// format by them. On failure, whatever was already made is left to the destructor.
std::string SdlWindowSurface::open(int width, int height, const engine::GlContextAttributes& a) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no video (") + SDL_GetError() + ")";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    window_ = SDL_CreateWindow("Bride Dress Up", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return std::string("no window (") + SDL_GetError() + ")";
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return std::string("no GLES 2 context (") + SDL_GetError() + ")";
    // Without vsync (e.g. a virtual display) the host's pacing still holds frames to the interval.
    SDL_GL_SetSwapInterval(1);
    return {};
}

std::string SdlWindowSurface::remakeContext() {
    if (!window_) return "no window";
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return std::string("no GLES 2 context (") + SDL_GetError() + ")";
    // The swap interval belongs to the current context, so a new context needs it set again.
    SDL_GL_SetSwapInterval(1);
    return {};
}

void SdlWindowSurface::endFrame() {
    if (window_) SDL_GL_SwapWindow(window_);
}

DesktopOptions DesktopHost::withDefaults(DesktopOptions options) {
    if (options.assetRoots.empty()) options.assetRoots.push_back(defaultAssetRoot());
    if (options.writableDir.empty()) options.writableDir = defaultWritableDir();
    return options;
}

// options_ is the first member and so is initialised first; the log, bridge, core and clock then
// read the completed options, not the argument, which has been moved from.
DesktopHost::DesktopHost(DesktopOptions options)
    : options_(withDefaults(std::move(options))),
      log_(options_.log),
      bridge_(options_.hostClassPath),
      core_({.assetRoots = options_.assetRoots, .assetOverlays = options_.assetOverlays, .writableDir = options_.writableDir, .record = options_.record,
             .viewTitle = "desktop"}),
      clock_(options_.frameTime) {}

DesktopHost::~DesktopHost() = default;

void DesktopHost::launch(core::EntryHook hook) {
    engine::GlContextAttributes attributes = core_.load(hook);
    error_ = surface_.open(options_.width, options_.height, attributes);
    // running_ is still false here, so a runFrame after a failed launch returns false at once.
    if (!error_.empty()) return;
    // On a high-DPI display the drawable is larger than the window: 540x960 points at scale 2 are
    // 1080x1920 pixels. The core is given the pixels.
    SDL_GL_GetDrawableSize(surface_.window(), &drawableWidth_, &drawableHeight_);
    audio_ = std::make_unique<SdlMixerAudioDevice>();
    error_ = core_.launch({.surface = &surface_, .audio = audio_.get(), .bridge = &bridge_},
                          {static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)});
    if (!error_.empty()) return;
    running_ = true;
    // Restarted last, so the time spent launching is not game time.
    clock_.restart();
}

// The core hears of the loss while the old context still exists, and of the restoration only once
// a new one is there. If remaking fails, contextRestored is not called and the reason is returned.
std::string DesktopHost::loseContext() {
    core_.contextLost();
    if (std::string error = surface_.remakeContext(); !error.empty()) return error;
    return core_.contextRestored();
}

bool DesktopHost::runFrame() {
    if (!running_) return false;
    // Taken before the events are handled, so the time they and the frame use counts towards the
    // interval that pace fills up.
    std::uint64_t start = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (running_ && SDL_PollEvent(&event)) handle(event);
    if (!running_) return false;
    core::FrameStep step = clock_.next(seconds(SDL_GetPerformanceCounter()));
    if (step.due) core_.frame(step.seconds);
    pace(start);
    return running_;
}

// Until the next tick the player sleeps in the event queue: an undrawn frame costs only its
// step, and input that comes meanwhile is handled at once, still between two frames.
void DesktopHost::pace(std::uint64_t frameStart) {
    engine::Application* app = core_.application();
    double interval = app ? app->animationInterval() : 1.0 / 60.0;
    double due = seconds(frameStart) + interval;
    // The remainder is worked out anew after each wake-up, so a burst of input does not lengthen
    // the frame, and a quit ends the wait early.
    for (double left = due - seconds(SDL_GetPerformanceCounter()); running_ && left > 0;
         left = due - seconds(SDL_GetPerformanceCounter())) {
        SDL_Event event;
        // With 0.3 ms left the rounding gives 0, which would only poll and keep the loop spinning;
        // the minimum of 1 ms makes it sleep.
        if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(left * 1000.0 + 0.5)))) handle(event);
    }
}

void DesktopHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit(); break;
        case SDL_WINDOWEVENT: handleWindowEvent(event); break;
        case SDL_APP_DIDENTERBACKGROUND: core_.background(); break;
        case SDL_APP_WILLENTERFOREGROUND: core_.foreground(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            core_.touchBegan(0, toDrawable(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Movement without the button held is dropped, so the core sees moves only between a
            // touch's start and its end.
            if (mouseDown_) core_.touchMoved(0, toDrawable(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            core_.touchEnded(0, toDrawable(event.button.x, event.button.y));
            break;
        case SDL_KEYDOWN:
            // A held key repeats its key-down event; only the first one counts as a press.
            if (!event.key.repeat) core_.keyPressed(engineKeyCode(event.key.keysym.sym));
            break;
        case SDL_KEYUP: core_.keyReleased(engineKeyCode(event.key.keysym.sym)); break;
        default: break;
    }
}

void DesktopHost::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: core_.background(); break;
        // SHOWN can also arrive for a window that was not in the background, and then the clock
        // must run on. The state is tested before foreground(), which ends it.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // The time spent hidden is not game time.
            if (core_.inBackground()) clock_.restart();
            core_.foreground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: applyDrawableSize(); break;
        // The window's picture was damaged: the last frame again (an unchanged frame is not drawn).
        case SDL_WINDOWEVENT_EXPOSED: core_.draw(); break;
        case SDL_WINDOWEVENT_CLOSE: quit(); break;
        default: break;
    }
}

// Asks SDL for the size in pixels, as the event itself carries window points. The stored values
// also feed toDrawable, so mouse scaling follows the resize.
void DesktopHost::applyDrawableSize() {
    SDL_GL_GetDrawableSize(surface_.window(), &drawableWidth_, &drawableHeight_);
    core_.resize({static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)});
}

// Mouse events come in window points; the game's touches are in drawable pixels.
engine::Vec2 DesktopHost::toDrawable(int x, int y) const {
    // In a 540x960 window with a 1080x1920 drawable, a click at (100, 200) becomes (200, 400). A
    // window size of zero falls back to a scale of 1 instead of dividing by it.
    int w = 0, h = 0;
    SDL_GetWindowSize(surface_.window(), &w, &h);
    float sx = w > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

}  // namespace desktop
