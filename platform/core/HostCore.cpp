// Stand-in for the host core until the real one lands on main: just enough of the header's
// contract for the web host to link and run.
#include "platform/core/HostCore.h"

#include <filesystem>

#include "engine/director/View.h"
#include "engine/gfx/gles2/Gles2Renderer.h"
#include "engine/gfx/null/NullRenderer.h"
#include "engine/host/TableHostBridge.h"

namespace core {

HostCore::HostCore(CoreOptions options) : options_(std::move(options)) {
    if (options_.record) recorder_ = std::make_unique<engine::Recorder>();
    std::error_code ec;
    if (!options_.writableDir.empty()) std::filesystem::create_directories(options_.writableDir, ec);
}

HostCore::~HostCore() {
    engine_.reset();
    renderer_.reset();
}

engine::GlContextAttributes HostCore::load(EntryHook hook, void* jniEnv) {
    if (hook) hook(jniEnv);
    application_ = engine::Application::instance();
    if (application_) application_->initGlContextAttributes();
    return engine::Application::glContextAttributes();
}

std::string HostCore::launch(const Devices& devices, engine::Size framePixels) {
    std::string error;
    surface_ = devices.surface;
    if (surface_) {
        auto gles = std::make_unique<engine::Gles2Renderer>(surface_->framebuffer());
        error = gles->error();
        if (error.empty()) renderer_ = std::move(gles);
    }
    if (!renderer_) renderer_ = std::make_unique<engine::NullRenderer>();
    engine::AudioDevice* audio = devices.audio;
    if (!audio) {
        silentAudio_ = std::make_unique<engine::NullAudioDevice>();
        audio = silentAudio_.get();
    }
    engine::HostBridge* bridge = devices.bridge;
    if (!bridge) {
        noBridge_ = std::make_unique<engine::TableHostBridge>("");
        bridge = noBridge_.get();
    }
    if (recorder_)
        if (auto* table = dynamic_cast<engine::TableHostBridge*>(bridge))
            table->addObserver([this](const std::string& name, const engine::HostArgs& args) {
                recorder_->hostCall(name, args);
            });
    engine_ = std::make_unique<engine::Engine>(*renderer_, *audio, *bridge);
    for (const std::string& root : options_.assetRoots) engine_->files().addAssetRoot(root);
    engine_->files().setWritableDir(options_.writableDir);
    if (recorder_) engine_->audio().addObserver([this](const engine::AudioRequest& r) { recorder_->audioRequest(r); });
    frame_ = framePixels;
    engine::View::setDefaultFrameSize(framePixels);
    engine_->director().setView(std::make_unique<engine::View>(options_.viewTitle, framePixels));
    if (application_) application_->onLaunched();
    return error;
}

void HostCore::frame(double seconds) {
    if (!engine_) return;
    engine::Director& d = director();
    if (inBackground_ || !d.isAnimating()) return;
    if (recorder_) recorder_->setStamp({d.frame() + 1, d.time() + seconds});
    d.tick(static_cast<float>(seconds));
    if (recorder_) recorder_->setStamp({d.frame(), d.time()});
    if (surface_) surface_->endFrame();
}

void HostCore::resize(engine::Size framePixels) {
    frame_ = framePixels;
    engine::View::setDefaultFrameSize(framePixels);
    if (engine_ && director().view()) director().view()->setFrameSize(framePixels);
}

void HostCore::touchBegan(int id, engine::Vec2 pixel) {
    notify({InputEvent::Kind::TouchBegan, engine_ ? director().frame() : 0, id, pixel});
    if (engine_) director().touchBegan(id, pixel);
}
void HostCore::touchMoved(int id, engine::Vec2 pixel) {
    notify({InputEvent::Kind::TouchMoved, engine_ ? director().frame() : 0, id, pixel});
    if (engine_) director().touchMoved(id, pixel);
}
void HostCore::touchEnded(int id, engine::Vec2 pixel) {
    notify({InputEvent::Kind::TouchEnded, engine_ ? director().frame() : 0, id, pixel});
    if (engine_) director().touchEnded(id, pixel);
}
void HostCore::keyPressed(engine::KeyCode key) {
    notify({.kind = InputEvent::Kind::KeyPressed, .key = key});
    if (engine_) director().keyPressed(key);
}
void HostCore::keyReleased(engine::KeyCode key) {
    notify({.kind = InputEvent::Kind::KeyReleased, .key = key});
    if (engine_) director().keyReleased(key);
}

void HostCore::background() {
    if (inBackground_) return;
    inBackground_ = true;
    notify({.kind = InputEvent::Kind::Background});
    if (application_) application_->onEnterBackground();
}

void HostCore::foreground() {
    if (!inBackground_) return;
    inBackground_ = false;
    notify({.kind = InputEvent::Kind::Foreground});
    if (application_) application_->onEnterForeground();
}

engine::Image HostCore::screenshot() {
    engine::Renderer& r = engine_->renderer();
    director().drawFrame();
    r.bindTarget(0);
    return r.readPixels(0, 0, static_cast<int>(frame_.width), static_cast<int>(frame_.height));
}

void HostCore::addInputObserver(std::function<void(const InputEvent&)> observer) {
    inputObservers_.push_back(std::move(observer));
}

void HostCore::notify(InputEvent event) {
    for (auto& o : inputObservers_) o(event);
}

}  // namespace core
