/*
 * Carries a game from library load to its frames inside a Java process. load() registers the
 * natives, publishes the host they call and builds the core; the folder, recording path and saved
 * record are then only stored in members. The first surface with a positive size spends them in
 * launch(), and later sizes go to resize(). Frames, touches, keys, pause and resume do nothing
 * until launched() is true, so events arriving early are dropped, not queued. Each call uses the
 * members without a lock, which relies on the activity making one call at a time.
 */
#include "platform/jni/JniHost.h"

#include <chrono>
#include <utility>

#include "engine/director/Application.h"
#include "platform/jni/HostNatives.h"
#include "platform/jni/JniEnvironment.h"
#include "platform/jni/JniKeys.h"

namespace jni {
namespace {

// Not owned. Set by load() once the natives are registered, so a host whose registration failed is
// never the current one.
JniHost* currentHost = nullptr;

// A steady clock never jumps when the device's time is set, but its zero point is arbitrary: only
// differences between two readings mean anything.
double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The clock reads options_, not the parameter already moved from. That needs options_ declared
// before clock_ in the class, since members are initialised in declaration order.
JniHost::JniHost(JniHostOptions options) : options_(std::move(options)), clock_(options_.frameTime) {}

JniHost::~JniHost() {
    // A host loaded later may have taken the place; destroying the earlier one must not unset it.
    if (currentHost == this) currentHost = nullptr;
}

JniHost* JniHost::current() { return currentHost; }

void JniHost::log(const std::string& what) const {
    engine::logDebug("%s host: %s", options_.name.c_str(), what.c_str());
}

jint JniHost::load(JavaVM* vm, core::EntryHook hook) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return JNI_ERR;
    // Before anything that logs, the entry hook's own line included.
    engine::addLogSink(&logSink());
    if (!registerHostNatives(env)) {
        // The VM turns JNI_ERR into an UnsatisfiedLinkError for the activity.
        log(std::string("JNI_OnLoad: cannot register the natives of ") + kHostNativeClass);
        return JNI_ERR;
    }
    vm_ = vm;
    currentHost = this;
    // JNI_OnLoad's FindClass sees the loader that loads the library, i.e. the app's; the
    // class is there, its natives were just registered.
    jclass glue = env->FindClass(kHostNativeClass);
    if (!glue || !classes_.keepLoaderOf(env, glue)) {
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared. Loading goes on without the app's loader.
        env->ExceptionClear();
        log("no class loader of the app; host calls from other threads will fail");
    }
    if (glue) env->DeleteLocalRef(glue);
    // The bridge keeps a pointer to classes_, which is declared before bridge_ and so is destroyed
    // after it.
    bridge_ = std::make_unique<JniHostBridge>(vm, &classes_);
    makeDevices(vm, classes_);
    core_ = std::make_unique<core::HostCore>(core::CoreOptions{
        .assetRoots = options_.assetRoots, .record = options_.record, .viewTitle = options_.name});
    // The hook runs last, when the log, the bridge and the devices already exist.
    core_->load(hook, env);
    return kJniVersion;
}

void JniHost::makeDevices(JavaVM*, const JniClassLoader&) {}

void JniHost::setAssetManager(JNIEnv*, jobject) {}

void JniHost::setWritableDir(std::string dir) {
    if (launched()) return;  // the game has its folder for good
    options_.writableDir = std::move(dir);
}

void JniHost::recordInput(std::string scriptPath) {
    if (launched()) {
        log("recording asked for after the launch; nothing is recorded");
        return;
    }
    recordingPath_ = std::move(scriptPath);
}

void JniHost::glContextAttributes(int out[6]) {
    if (auto* app = engine::Application::instance()) app->initGlContextAttributes();
    engine::Application::glContextAttributesAsInts(out);
}

void JniHost::contextCreated() {
    // The first context is the launch's, which comes with the first size.
    if (!launched() || !surface_) return;
    // The core hears of the loss before renewContext(), which on the JVM host destroys the old
    // context. contextRestored() runs only if the renewal gave no error.
    core_->contextLost();
    std::string error = renewContext(engine::Application::glContextAttributes(), core_->framePixels());
    if (error.empty()) error = core_->contextRestored();
    log(error.empty() ? "a new GL context; every picture was made again on it"
                      : "a new GL context, but the game cannot draw on it: " + error);
}

std::string JniHost::renewContext(const engine::GlContextAttributes&, engine::Size) { return {}; }

void JniHost::setSavedState(std::vector<std::uint8_t> record) {
    if (launched()) {
        log("a saved state handed over after the launch is ignored; the running game is newer");
        return;
    }
    savedState_ = std::move(record);
}

// The limit itself is still accepted: a record of exactly kMaxSavedStateBytes passes, one byte
// more is refused.
bool JniHost::refusesSavedStateOf(std::size_t bytes) const {
    if (bytes <= core::HostCore::kMaxSavedStateBytes) return false;
    log("a saved state of " + std::to_string(bytes) + " bytes is ignored (a record is at most " +
        std::to_string(core::HostCore::kMaxSavedStateBytes) + ")");
    return true;
}

std::vector<std::uint8_t> JniHost::saveState() const {
    if (launched()) return core_->saveState();
    // Handing back the waiting record keeps it from being lost if the activity saves again before
    // its first surface.
    return savedState_.value_or(std::vector<std::uint8_t>{});
}

void JniHost::surfaceChanged(int width, int height) {
    // An empty size must not use up the one launch: after 0x0, a following 800x600 still launches.
    if (!core_ || width <= 0 || height <= 0) return;
    engine::Size pixels{static_cast<float>(width), static_cast<float>(height)};
    if (launched()) resize(pixels);
    else launch(pixels);
}

void JniHost::launch(engine::Size pixels) {
    // A host may skip the attribute request; the context must still get the game's.
    if (auto* app = engine::Application::instance()) app->initGlContextAttributes();
    std::string error;
    surface_ = openSurface(engine::Application::glContextAttributes(), pixels, error);
    if (!surface_ && !error.empty()) log("no GL surface (" + error + ")");
    core_->setWritableDir(options_.writableDir);
    if (savedState_) core_->setSavedState(std::move(*savedState_));
    // Moving the vector out leaves the optional engaged, so it is emptied explicitly.
    savedState_.reset();
    if (!recordingPath_.empty()) core_->drawWholeFrames();
    error = core_->launch({.surface = surface_, .audio = audio(), .bridge = bridge_.get(), .assets = assets()},
                          pixels);
    if (surface_ && !error.empty()) log(error);
    // Keeps the time spent launching out of the first step.
    clock_.restart();
    if (recordingPath_.empty()) return;
    recording_ = std::make_unique<core::RecordingFile>(*core_, recordingPath_, options_.dumpState);
    // Recorded frames are whole 1/60 s steps, as the runner replays them.
    clock_ = core::FrameClock(core::FrameTime::Fixed);
    log("recording what is played into " + recordingPath_ + ", saved at every pause");
}

void JniHost::resize(engine::Size pixels) {
    if (options_.surfaceResizes) {
        core_->resize(pixels);
        return;
    }
    engine::Size frame = core_->framePixels();
    // A repeat of the current size passes silently; with an 800x600 frame, only something like
    // 1024x768 is logged.
    if (frame.width != pixels.width || frame.height != pixels.height)
        log("surface size change to " + std::to_string(static_cast<int>(pixels.width)) + "x" +
            std::to_string(static_cast<int>(pixels.height)) + " ignored");
}

bool JniHost::stepFrame() {
    if (!launched()) return false;
    core::FrameStep step = clock_.next(nowSeconds());
    // When no step is due the core is not stepped at all, and the answer is false, so the view
    // skips drawing.
    return step.due && core_->step(step.seconds);
}

void JniHost::drawFrame() {
    if (launched()) core_->draw();
}

void JniHost::pause() {
    if (!launched()) return;
    core_->background();
    // The time spent in the background is no game time.
    clock_.restart();
    saveRecording();
}

void JniHost::saveRecording() {
    if (!recording_) return;
    // The recording stays open after a save, so each pause saves again, and a failed save is tried
    // anew at the next one.
    std::string error = recording_->save();
    if (!error.empty()) log("recording not saved: " + error);
}

void JniHost::resume() {
    if (launched()) core_->foreground();
}

void JniHost::touchBegan(int id, float x, float y) {
    if (launched()) core_->touchBegan(id, {x, y});
}

void JniHost::touchMoved(int id, float x, float y) {
    if (launched()) core_->touchMoved(id, {x, y});
}

void JniHost::touchEnded(int id, float x, float y) {
    if (launched()) core_->touchEnded(id, {x, y});
}

void JniHost::keyPressed(int androidKeyCode) {
    // Codes 4 (back) and 111 (escape) both arrive as Back; a code without a mapping arrives as
    // Other.
    if (launched()) core_->keyPressed(engineKeyCode(androidKeyCode));
}

void JniHost::keyReleased(int androidKeyCode) {
    if (launched()) core_->keyReleased(engineKeyCode(androidKeyCode));
}

}  // namespace jni
