#include "game/BrideApplication.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "game/GameState.h"
#include "game/HelloWorld.h"

extern "C" void bride_entry_hook(void*) {
    engine::systemLog("main", "bride_entry_hook");
    // The application base records the object as the process's instance; the host core that
    // ran this hook deletes it when the core goes (a JNI host's core lasts the process).
    new BrideApplication();
}

BrideApplication::~BrideApplication() = default;

void BrideApplication::initGlContextAttributes() {
    engine::Application::setGlContextAttributes({8, 8, 8, 8, 24, 8});
}

bool BrideApplication::onLaunched() {
    engine::Engine* engine = engine::Engine::current();
    engine::Director& director = engine->director();
    if (!director.view())
        director.setView(std::make_unique<engine::View>("Tutorial", engine->surfaceSize()));
    if (MUSIC == 1) engine->audio().playBackgroundMusic("BG.mp3", true);
    director.view()->setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
    director.runWithScene(HelloWorld::createScene());
    return true;
}

void BrideApplication::onEnterBackground() {
    engine::Engine* engine = engine::Engine::current();
    engine->director().stopAnimation();
    if (MUSIC == 1) {
        engine->audio().pauseBackgroundMusic();
        engine->audio().pauseAllEffects();
    }
}

void BrideApplication::onEnterForeground() {
    engine::Engine* engine = engine::Engine::current();
    engine->director().startAnimation();
    if (MUSIC == 1) {
        engine->audio().resumeBackgroundMusic();
        engine->audio().resumeAllEffects();
    }
}
