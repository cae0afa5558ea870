#include "platform/desktop/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/gfx/gles2/Gles2Renderer.h"
#include "platform/desktop/DesktopHostMethods.h"
#include "platform/desktop/SdlKeys.h"

namespace desktop {

std::string defaultAssetRoot() { return BRIDE_ASSET_DIR; }

std::string defaultWritableDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/bride-dress-up";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/bride-dress-up";
    return (std::filesystem::temp_directory_path() / "bride-dress-up").string();
}

DesktopHost::DesktopHost(DesktopOptions options)
    : options_(std::move(options)), bridge_(options_.hostClassPath) {
    if (options_.assetRoots.empty()) options_.assetRoots.push_back(defaultAssetRoot());
    if (options_.writableDir.empty()) options_.writableDir = defaultWritableDir();
    std::error_code ec;
    std::filesystem::create_directories(options_.writableDir, ec);
    if (options_.record) {
        recorder_ = std::make_unique<engine::Recorder>();
        bridge_.addObserver([this](const std::string& name, const engine::HostArgs& args) {
            recorder_->hostCall(name, args);
        });
    }
    defineDesktopHostMethods(bridge_, {options_.writableDir, [this] { quit(); }});
}

DesktopHost::~DesktopHost() {
    // Scenes and textures go while the GL context is still current.
    engine_.reset();
    renderer_.reset();
    audio_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

std::string DesktopHost::openWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no video (") + SDL_GetError() + ")";
    engine::GlContextAttributes a = engine::Application::glContextAttributes();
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
    window_ = SDL_CreateWindow("Bride Dress Up", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return std::string("no window (") + SDL_GetError() + ")";
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) return std::string("no GLES 2 context (") + SDL_GetError() + ")";
    // Without vsync (e.g. a virtual display) pace() still holds frames to the interval.
    SDL_GL_SetSwapInterval(1);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    return {};
}

void DesktopHost::buildEngine() {
    auto gles = std::make_unique<engine::Gles2Renderer>(0);
    error_ = gles->error();
    renderer_ = std::move(gles);
    audio_ = std::make_unique<SdlMixerAudioDevice>();
    engine_ = std::make_unique<engine::Engine>(*renderer_, *audio_, bridge_);
    for (const std::string& root : options_.assetRoots) engine_->files().addAssetRoot(root);
    engine_->files().setWritableDir(options_.writableDir);
    if (recorder_) engine_->audio().addObserver([this](const engine::AudioRequest& r) { recorder_->audioRequest(r); });
    engine::Size frame{static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)};
    engine::View::setDefaultFrameSize(frame);
    engine_->director().setView(std::make_unique<engine::View>("desktop", frame));
}

void DesktopHost::launch(EntryHook hook) {
    hook(nullptr);
    engine::Application* app = engine::Application::instance();
    if (app) app->initGlContextAttributes();
    error_ = openWindow();
    if (!error_.empty()) return;
    buildEngine();
    if (!error_.empty()) return;
    if (app) app->onLaunched();
    running_ = true;
    lastFrame_ = SDL_GetPerformanceCounter();
}

bool DesktopHost::runFrame() {
    if (!running_) return false;
    std::uint64_t start = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (running_ && SDL_PollEvent(&event)) handle(event);
    if (!running_) return false;
    std::uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    dt = std::clamp(dt, 0.0, kMaxFrameSeconds);
    engine::Director& d = director();
    if (d.isAnimating()) {
        if (recorder_) recorder_->setStamp({d.frame() + 1, d.time() + dt});
        d.tick(static_cast<float>(dt));
        if (recorder_) recorder_->setStamp({d.frame(), d.time()});
        SDL_GL_SwapWindow(window_);
    }
    if (frameHook_) frameHook_();
    pace(start);
    return running_;
}

void DesktopHost::pace(std::uint64_t frameStart) {
    engine::Application* app = engine::Application::instance();
    double interval = app ? app->animationInterval() : 1.0 / 60.0;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0 + 0.5));
}

void DesktopHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit(); break;
        case SDL_WINDOWEVENT: handleWindowEvent(event); break;
        case SDL_APP_DIDENTERBACKGROUND: background(); break;
        case SDL_APP_WILLENTERFOREGROUND: foreground(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            touchDown(static_cast<float>(event.button.x) * mouseScaleX(), static_cast<float>(event.button.y) * mouseScaleY());
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_)
                touchMove(static_cast<float>(event.motion.x) * mouseScaleX(), static_cast<float>(event.motion.y) * mouseScaleY());
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            touchUp(static_cast<float>(event.button.x) * mouseScaleX(), static_cast<float>(event.button.y) * mouseScaleY());
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat) keyDown(engineKeyCode(event.key.keysym.sym));
            break;
        case SDL_KEYUP: keyUp(engineKeyCode(event.key.keysym.sym)); break;
        default: break;
    }
}

void DesktopHost::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: background(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: foreground(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: applyDrawableSize(); break;
        case SDL_WINDOWEVENT_CLOSE: quit(); break;
        default: break;
    }
}

void DesktopHost::applyDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) return;
    engine::Size frame{static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)};
    engine::View::setDefaultFrameSize(frame);
    // Scenes built from now on read the new visible size; the running one keeps its layout.
    if (engine::View* view = director().view()) view->setFrameSize(frame);
}

// Mouse events come in window points; the game's touches are in drawable pixels.
float DesktopHost::mouseScaleX() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(w) : 1.0f;
}

float DesktopHost::mouseScaleY() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(h) : 1.0f;
}

void DesktopHost::touchDown(float x, float y) { director().touchBegan(0, {x, y}); }
void DesktopHost::touchMove(float x, float y) { director().touchMoved(0, {x, y}); }
void DesktopHost::touchUp(float x, float y) { director().touchEnded(0, {x, y}); }
void DesktopHost::keyDown(engine::KeyCode key) { director().keyPressed(key); }
void DesktopHost::keyUp(engine::KeyCode key) { director().keyReleased(key); }

void DesktopHost::background() {
    if (inBackground_) return;
    inBackground_ = true;
    if (auto* app = engine::Application::instance()) app->onEnterBackground();
}

void DesktopHost::foreground() {
    if (!inBackground_) return;
    inBackground_ = false;
    // The time spent hidden is not game time.
    lastFrame_ = SDL_GetPerformanceCounter();
    if (auto* app = engine::Application::instance()) app->onEnterForeground();
}

engine::Image DesktopHost::screenshot() {
    engine::Renderer& r = engine_->renderer();
    director().drawFrame();
    r.bindTarget(0);
    return r.readPixels(0, 0, drawableWidth_, drawableHeight_);
}

}  // namespace desktop
