#include "platform/jvm/JvmHost.h"

#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "platform/jvm/JvmKeys.h"

namespace jvm {

JvmHost& JvmHost::instance() {
    // Never destroyed: the JVM may still call in while the process runs its exit handlers.
    static JvmHost* host = new JvmHost();
    return *host;
}

void JvmHost::onLoad(JavaVM* vm, JNIEnv* env, jclass appClass, headless::EntryHook hook, bool record) {
    vm_ = vm;
    classes_.keepLoaderOf(env, appClass);
    bridge_ = std::make_unique<JvmHostBridge>(vm, &classes_);
    engine::addLogSink(&stderrLog_);
    if (record) records_ = std::make_unique<engine::Recorder>();
    hook(env);
}

void JvmHost::glContextAttributes(int out[6]) {
    if (auto* app = engine::Application::instance()) app->initGlContextAttributes();
    engine::Application::glContextAttributesAsInts(out);
}

void JvmHost::surfaceCreated(int width, int height) {
    if (surface_) {
        engine::View* view = surface_->director().view();
        if (view && (view->frameSize().width != width || view->frameSize().height != height))
            engine::logDebug("jvm host: surface size change to %dx%d ignored", width, height);
        return;
    }
    engine::Application* app = engine::Application::instance();
    // A host may skip the attribute request; the context must still get the game's.
    if (app) app->initGlContextAttributes();
    surface_ = std::make_unique<headless::HeadlessHost>(headless::HeadlessOptions{.width = width, .height = height, .writableDir = writableDir_});
    surface_->startWithoutApplication();
    // Before the launch, so that whatever the game does from its first callback on reaches Java.
    surface_->engine().setHostBridge(*bridge_);
    if (app) app->onLaunched();
}

void JvmHost::renderFrame() {
    if (surface_) surface_->step(1);
}

void JvmHost::pause() {
    if (surface_) surface_->background();
}

void JvmHost::resume() {
    if (surface_) surface_->foreground();
}

void JvmHost::touchBegan(int id, float x, float y) {
    if (surface_) surface_->director().touchBegan(id, {x, y});
}

void JvmHost::touchMoved(int id, float x, float y) {
    if (surface_) surface_->director().touchMoved(id, {x, y});
}

void JvmHost::touchEnded(int id, float x, float y) {
    if (surface_) surface_->director().touchEnded(id, {x, y});
}

void JvmHost::keyPressed(int androidKeyCode) {
    if (surface_) surface_->director().keyPressed(engineKeyCode(androidKeyCode));
}

void JvmHost::keyReleased(int androidKeyCode) {
    if (surface_) surface_->director().keyReleased(engineKeyCode(androidKeyCode));
}

}  // namespace jvm
