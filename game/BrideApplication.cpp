#include "game/BrideApplication.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "game/DressUpScene.h"
#include "game/GameState.h"
#include "game/HelloWorld.h"
#include "game/Select_Charactor.h"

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
    if (restored_) {
        launchWhereThePlayerWas(*restored_);
        restored_.reset();
        return true;
    }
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

void BrideApplication::restoreState(std::span<const std::uint8_t> record) {
    game::SavedStateRead read = game::decodeSavedState(record);
    if (!read.ok()) {
        engine::logDebug("saved state ignored, starting at the title: %s", read.error.c_str());
        return;
    }
    restored_ = read.state;
}

void BrideApplication::launchWhereThePlayerWas(const game::SavedState& state) {
    engine::Engine* engine = engine::Engine::current();
    MUSIC = state.soundOn ? 1 : 0;
    SELECTED_CHAR = state.selectedChar;
    // The process that saved the record started the music at its launch (sound is on at
    // every start) and the sound button only ever pauses and resumes it: start it here too,
    // and leave it as that button had left it.
    engine->audio().playBackgroundMusic("BG.mp3", true);
    if (MUSIC != 1) {
        engine->audio().pauseBackgroundMusic();
        engine->audio().setEffectsVolume(0.0f);
    }
    engine->director().view()->setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
    switch (state.screen) {
        case game::SavedScreen::Selection: engine->director().runWithScene(Select_Charactor::createScene(state)); break;
        case game::SavedScreen::Studio: engine->director().runWithScene(DressUpScene::createScene(state)); break;
        case game::SavedScreen::Title: engine->director().runWithScene(HelloWorld::createScene()); break;
    }
}

std::vector<std::uint8_t> BrideApplication::saveState() const {
    game::SavedState state;
    state.soundOn = MUSIC == 1;
    state.selectedChar = SELECTED_CHAR;
    const engine::Director* director = engine::Director::current();
    if (const game::SceneLayer* screen = game::screenOf(director ? director->upcomingScene() : nullptr))
        screen->saveInto(state);
    return game::encodeSavedState(state);
}
