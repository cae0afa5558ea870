#include "platform/headless/HeadlessHost.h"

#include <filesystem>

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/gfx/gles2/Gles2Renderer.h"
#include "engine/gfx/null/NullRenderer.h"

namespace headless {

namespace {
// The host activity's class path, as the Android project names it.
constexpr const char* kActivityClass = "org/bridedressup/game/BrideActivity";
}  // namespace

std::string defaultAssetRoot() { return BRIDE_ASSET_DIR; }

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)),
      bridge_(options_.hostClassPath.empty() ? kActivityClass : options_.hostClassPath) {
    if (options_.assetRoots.empty()) options_.assetRoots.push_back(defaultAssetRoot());
    if (options_.writableDir.empty()) {
        options_.writableDir = (std::filesystem::temp_directory_path() / "bride-writable").string();
    }
    std::error_code ec;
    std::filesystem::create_directories(options_.writableDir, ec);
    defineHostMethods();
    bridge_.addObserver([this](const std::string& name, const engine::HostArgs& args) { recorder_.hostCall(name, args); });
}

HeadlessHost::~HeadlessHost() {
    engine_.reset();
    renderer_.reset();
    // A process ends here on a real device; tests start many hosts in one process.
    if (launchedApp_ && engine::Application::instance() == launchedApp_) delete launchedApp_;
}

void HeadlessHost::defineHostMethods() {
    for (const char* name : {"showInterstitial", "OpenMoreGame", "openRateGame", "BackButtonClicked"})
        bridge_.define(name, "()V", nullptr);
    for (const char* name : {"SaveImageAndroidJNI", "shareGame"}) bridge_.define(name, "(Z)V", nullptr);
}

void HeadlessHost::buildEngine() {
    if (options_.gpu) {
        error_ = gl_.create(engine::Application::glContextAttributes(), options_.width, options_.height);
        if (error_.empty()) {
            auto gles = std::make_unique<engine::Gles2Renderer>(gl_.frameBuffer());
            error_ = gles->error();
            renderer_ = std::move(gles);
        }
    }
    if (!renderer_ || !error_.empty()) {
        if (options_.gpu && !error_.empty()) engine::logDebug("headless: no GL (%s), drawing nothing", error_.c_str());
        renderer_ = std::make_unique<engine::NullRenderer>();
    }
    engine_ = std::make_unique<engine::Engine>(*renderer_, audioDevice_, bridge_);
    for (const std::string& root : options_.assetRoots) engine_->files().addAssetRoot(root);
    engine_->files().setWritableDir(options_.writableDir);
    engine_->audio().addObserver([this](const engine::AudioRequest& r) { recorder_.audioRequest(r); });
    engine::Size frame{static_cast<float>(options_.width), static_cast<float>(options_.height)};
    engine::View::setDefaultFrameSize(frame);
    engine_->director().setView(std::make_unique<engine::View>("headless", frame));
}

void HeadlessHost::launch(EntryHook hook) {
    hook(nullptr);
    engine::Application* app = engine::Application::instance();
    launchedApp_ = app;
    if (app) app->initGlContextAttributes();
    buildEngine();
    if (app) app->onLaunched();
}

void HeadlessHost::startWithoutApplication() { buildEngine(); }

void HeadlessHost::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        recorder_.setStamp({director().frame() + 1, director().time() + kFrameSeconds});
        director().tick(kFrameSeconds);
    }
    recorder_.setStamp({director().frame(), director().time()});
}

void HeadlessHost::advance(double seconds) {
    // Rounded to whole frames so "wait 0.5" is exactly 30 frames.
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    step(frames);
}

void HeadlessHost::touchDown(float x, float y) { director().touchBegan(0, {x, y}); }
void HeadlessHost::touchMove(float x, float y) { director().touchMoved(0, {x, y}); }
void HeadlessHost::touchUp(float x, float y) { director().touchEnded(0, {x, y}); }

void HeadlessHost::tap(float x, float y) {
    touchDown(x, y);
    step(1);
    touchUp(x, y);
}

void HeadlessHost::tapDesign(float x, float y) {
    engine::View* view = director().view();
    engine::Viewport vp = view->viewport();
    float frameHeight = view->frameSize().height;
    float px = static_cast<float>(vp.x) + x * view->scaleX();
    float top = frameHeight - static_cast<float>(vp.y + vp.height);
    float py = top + (view->designSize().height - y) * view->scaleY();
    tap(px, py);
}

void HeadlessHost::keyDown(engine::KeyCode key) { director().keyPressed(key); }
void HeadlessHost::keyUp(engine::KeyCode key) { director().keyReleased(key); }

void HeadlessHost::background() {
    if (auto* app = engine::Application::instance()) app->onEnterBackground();
}

void HeadlessHost::foreground() {
    if (auto* app = engine::Application::instance()) app->onEnterForeground();
}

engine::Image HeadlessHost::screenshot() {
    engine::Renderer& r = engine_->renderer();
    r.bindTarget(0);
    return r.readPixels(0, 0, options_.width, options_.height);
}

}  // namespace headless
