// The tool menu (sound on/off, home, restart), the back key and the studio's sounds. This
// is the only place in the game that writes MUSIC.
#include "engine/scene/Menu.h"
#include "game/DressUpScene.h"
#include "game/GameState.h"
#include "game/HelloWorld.h"
#include "game/Select_Charactor.h"

void DressUpScene::IsSound(engine::ImageButton*) {
    // Before the switch: heard when sound goes off, not when it comes on.
    TapSound2();
    if (MUSIC != 0) {
        musicItem->setNormalImage(engine::Sprite::create("music_off.png"));
        game::audio().pauseBackgroundMusic();
        game::audio().setEffectsVolume(0.0f);
        MUSIC = 0;
    } else {
        musicItem->setNormalImage(engine::Sprite::create("music_on.png"));
        game::startOrResumeMusic();
        // 5.0 as the game has always asked; the audio service clamps it.
        game::audio().setEffectsVolume(5.0f);
        MUSIC = 1;
    }
}

void DressUpScene::HomeMethod(engine::ImageButton*) {
    TapSound2();
    game::director().replaceScene(HelloWorld::createScene(), game::kFadeSeconds);
}

void DressUpScene::restartgame(engine::ImageButton*) {
    TapSound2();
    game::director().resume();
    game::director().replaceScene(DressUpScene::createScene(), game::kFadeSeconds);
}

void DressUpScene::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back)
        game::director().replaceScene(Select_Charactor::createScene(), game::kFadeSeconds);
}

void DressUpScene::TapSound2() { game::playEffectIfSoundOn("Tap_Sound.mp3"); }

void DressUpScene::Tool_Sound() { game::playEffectIfSoundOn("Tap_Sound.mp3"); }

void DressUpScene::Item_Sound() { game::playEffectIfSoundOn("MakeUp_Items.mp3"); }
