/*
 * Joins a host's devices to the engine and carries each frame from the game to the surface.
 * launch() builds a chain in which the engine writes to writer_ and writer_ stands on device_.
 * step() ticks the director, closes the list in writer_ and lets screen_ judge whether it differs;
 * draw() plays that list to device_ and ends the frame on the surface. engine_ doubles as the
 * launched flag: before launch, input, lifecycle and frame calls return without effect.
 */
#include "platform/core/HostCore.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/director/RenderTexture.h"
#include "engine/gfx/gles2/Gles2Renderer.h"
#include "engine/gfx/null/NullDevice.h"
#include "platform/core/RecordingHostBridge.h"

namespace core {

namespace {

// A host with no bridge: every lookup fails as it would on a host lacking the methods.
class AbsentHostBridge final : public engine::HostBridge {
public:
    std::unique_ptr<engine::StaticMethod> findStaticMethod(std::string_view classPath, std::string_view name,
                                                           std::string_view signature) override {
        engine::logDebug("host lookup failed: no static method %.*s%.*s of %.*s", static_cast<int>(name.size()),
                         name.data(), static_cast<int>(signature.size()), signature.data(),
                         static_cast<int>(classPath.size()), classPath.data());
        return nullptr;
    }
};

}  // namespace

HostCore::HostCore(CoreOptions options) : options_(std::move(options)) {
    // Before the entry hook, so its system-log line is kept too.
    if (options_.record) recorder_ = std::make_unique<engine::Recorder>();
    setWritableDir(options_.writableDir);
}

void HostCore::setWritableDir(std::string dir) {
    options_.writableDir = std::move(dir);
    if (options_.writableDir.empty()) return;
    // With an error_code a failure does not throw; launch() gives the engine this path either way.
    std::error_code ec;
    std::filesystem::create_directories(options_.writableDir, ec);
}

HostCore::~HostCore() {
    // Scenes and textures go while the renderer (and the host's context) still exist.
    engine_.reset();
    // writer_ refers to the device, so it lets go of its textures and is destroyed first.
    if (writer_) writer_->releaseTextures();
    writer_.reset();
    device_.reset();
    // A process ends here on a device; tests and tools start many cores in one process.
    if (application_ && engine::Application::instance() == application_) delete application_;
}

engine::GlContextAttributes HostCore::load(EntryHook hook, void* jniEnv) {
    // A null hook is allowed: an application instance that already exists is then used.
    if (hook) hook(jniEnv);
    application_ = engine::Application::instance();
    // Must run before the attributes are read below, so that the application's choice is what the
    // host gets.
    if (application_) application_->initGlContextAttributes();
    return engine::Application::glContextAttributes();
}

// A renderer error does not stop the launch: the text comes back, yet the engine runs and
// launched() is true. Only "already launched" means that this call did nothing.
std::string HostCore::launch(const Devices& devices, engine::Size framePixels) {
    if (engine_) return "already launched";
    std::string error;
    surface_ = devices.surface;
    if (surface_) {
        auto gles = std::make_unique<engine::Gles2Renderer>(surface_->framebuffer());
        error = gles->error();
        if (error.empty()) device_ = std::move(gles);
    } else {
        error = "no GL surface";
    }
    if (!device_) {
        engine::logDebug("host: drawing nothing (%s)", error.c_str());
        // Later code tests surface_ alone, so clearing it also turns off damage-only drawing and
        // endFrame() when the renderer failed on a real surface.
        surface_ = nullptr;
        device_ = std::make_unique<engine::NullDevice>();
    }
    engine::AudioDevice* audio = devices.audio;
    // The core owns this fallback, and the bridge ones below, in members because the engine is
    // given references to them.
    if (!audio) audio = (silentAudio_ = std::make_unique<engine::NullAudioDevice>()).get();
    engine::HostBridge* bridge = devices.bridge;
    if (!bridge) bridge = (absentBridge_ = std::make_unique<AbsentHostBridge>()).get();
    // Wraps whichever bridge was chosen, so lookups on a host without one pass through the
    // recorder too.
    if (recorder_) bridge = (recordingBridge_ = std::make_unique<RecordingHostBridge>(*bridge, *recorder_)).get();

    writer_ = std::make_unique<engine::FrameWriter>(*device_);
    engine_ = std::make_unique<engine::Engine>(*writer_, *audio, *bridge);
    // Files, pictures, sizes and the view are all set up before onLaunched(), where the game's own
    // code starts and may use them.
    for (const std::string& root : options_.assetRoots) engine_->files().addAssetRoot(root);
    for (const std::string& overlay : options_.assetOverlays) engine_->files().addAssetOverlay(overlay);
    if (devices.assets) engine_->files().addAssetSource(*devices.assets);
    if (devices.pictures) engine_->textures().setHostPictures(devices.pictures);
    engine_->files().setWritableDir(options_.writableDir);
    // The callback holds `this`; the destructor resets the engine while recorder_ still exists.
    if (recorder_) engine_->audio().addObserver([this](const engine::AudioRequest& r) { recorder_->audioRequest(r); });
    frame_ = framePixels;
    // Without a surface, or on one that does not keep its pixels, there is no earlier picture to
    // patch, so frames are drawn whole.
    screen_.setDamageOnly(options_.damageOnly && surface_ && surface_->keepsPixels());
    screen_.setFramePixels(framePixels);
    engine_->setSurfaceSize(framePixels);
    engine_->director().setView(std::make_unique<engine::View>(options_.viewTitle, framePixels));
    if (application_) {
        if (savedState_) application_->restoreState(*savedState_);
        application_->onLaunched();
    }
    return error;
}

std::vector<std::uint8_t> HostCore::saveState() const {
    if (!engine_ || !application_) return {};
    return application_->saveState();
}

bool HostCore::frame(double seconds) {
    bool changed = step(seconds);
    // drawUnchangedFrames forces a draw only if the game stepped: an unchanged frame is drawn in
    // the foreground, but a frame in the background still returns false.
    if (!changed && !(stepped_ && options_.drawUnchangedFrames)) return false;
    draw();
    return true;
}

bool HostCore::step(double seconds) {
    if (!engine_) return false;
    engine::Director& d = director();
    stepped_ = d.isAnimating();
    if (!stepped_) return false;
    // Set ahead of the tick so that what the game logs or plays during it carries the new frame.
    // At frame 10 and 0.5 s, a 0.1 s step stamps 11 and 0.6 s. After the tick the director's own
    // values replace it.
    if (recorder_) recorder_->setStamp({d.frame() + 1, d.time() + seconds});
    writer_->releaseTextures();  // the frame that used them was drawn, or will not be
    d.tick(static_cast<float>(seconds));
    if (recorder_) recorder_->setStamp({d.frame(), d.time()});
    // Taken before beginFrame() opens the next list. Texture changes are passed along because an
    // identical list can show a different picture once a texture's contents change.
    bool changed = screen_.take(writer_->endFrame(), writer_->texturesChanged(), writer_->captured());
    writer_->beginFrame();
    return changed;
}

void HostCore::draw() {
    if (!engine_ || !screen_.hasFrame()) return;
    // Counted with no context too (nothing is drawn then), so that a lost context leaves the
    // records as they would have been.
    if (hasContext()) {
        screen_.draw(*device_);
        if (surface_) surface_->endFrame();
    }
    writer_->releaseTextures();
    // The fill is counted in whole screens: on a 100 by 200 frame, 30000 filled pixels give 1.5. A
    // frame with no area reports 0 instead of dividing by zero.
    const double screenPixels = static_cast<double>(frame_.width) * frame_.height;
    director().countFrameDrawn({.fillScreens = screenPixels > 0 ? screen_.lastFilledPixels() / screenPixels : 0,
                                .textureBytes = device_->textureBytes()});
}

void HostCore::resize(engine::Size framePixels) {
    // An empty size is ignored, so the last usable one stays in force.
    if (!engine_ || framePixels.width <= 0 || framePixels.height <= 0) return;
    frame_ = framePixels;
    screen_.setFramePixels(framePixels);
    // Pixels kept from the old size are no base for a partial redraw, so the next frame is drawn
    // whole.
    screen_.wholeNext();
    engine_->setSurfaceSize(framePixels);
    // Scenes built from now on read the new visible size; the running one keeps its layout.
    if (engine::View* view = director().view()) view->setFrameSize(framePixels);
}

void HostCore::contextLost() {
    if (!engine_) return;
    engine_->contextLost();
    screen_.forget();  // the picture went with the context
}

std::string HostCore::contextRestored() {
    if (!engine_) return "not launched";
    // Repeated from contextLost() because a host may call this one alone.
    screen_.forget();
    return engine_->contextRestored(surface_ ? surface_->framebuffer() : 0);
}

// The event comes by value so that the frame number can be filled in here. Each caller notifies
// before it passes the event on, so observers hear it before the game reacts and perhaps logs or
// plays something.
void HostCore::notify(InputEvent event) {
    event.frame = engine_ ? director().frame() : 0;
    for (auto& observer : inputObservers_) observer(event);
}

void HostCore::touchBegan(int id, engine::Vec2 pixel) {
    if (!engine_) return;
    notify({.kind = InputEvent::Kind::TouchBegan, .touchId = id, .pixel = pixel});
    director().touchBegan(id, pixel);
}

void HostCore::touchMoved(int id, engine::Vec2 pixel) {
    if (!engine_) return;
    notify({.kind = InputEvent::Kind::TouchMoved, .touchId = id, .pixel = pixel});
    director().touchMoved(id, pixel);
}

void HostCore::touchEnded(int id, engine::Vec2 pixel) {
    if (!engine_) return;
    notify({.kind = InputEvent::Kind::TouchEnded, .touchId = id, .pixel = pixel});
    director().touchEnded(id, pixel);
}

void HostCore::keyPressed(engine::KeyCode key) {
    if (!engine_) return;
    notify({.kind = InputEvent::Kind::KeyPressed, .key = key});
    director().keyPressed(key);
}

void HostCore::keyReleased(engine::KeyCode key) {
    if (!engine_) return;
    notify({.kind = InputEvent::Kind::KeyReleased, .key = key});
    director().keyReleased(key);
}

void HostCore::background() {
    // Repeats are dropped: background, background, foreground reaches observers and the
    // application as one of each. The flag changes before they are told, so inBackground() already
    // answers with the new state.
    if (!engine_ || inBackground_) return;
    inBackground_ = true;
    notify({.kind = InputEvent::Kind::Background});
    if (application_) application_->onEnterBackground();
}

void HostCore::foreground() {
    if (!engine_ || !inBackground_) return;
    inBackground_ = false;
    notify({.kind = InputEvent::Kind::Foreground});
    if (application_) application_->onEnterForeground();
}

engine::Image HostCore::screenshot() {
    if (!engine_) return {};
    auto target = engine::RenderTexture::create(engine_->renderer(), static_cast<int>(frame_.width),
                                                static_cast<int>(frame_.height));
    // An empty image is the answer both before launch and when no target can be made.
    if (!target) return {};
    target->drawFrame(director());
    // Drawing into the target is ended before its pixels are read back.
    target->end();
    return target->readUpright();
}

// Observers run in the order added and stay for the core's life, so whatever they capture must
// last as long as events arrive. One must not add another from inside its call, since notify() is
// then walking this vector.
void HostCore::addInputObserver(std::function<void(const InputEvent&)> observer) {
    inputObservers_.push_back(std::move(observer));
}

}  // namespace core
