/*
 * Builds the opening layer and turns touches into scene changes or host calls. init() places the
 * six sprites, starts the play button's endless swell and registers the touch handlers last, when
 * the buttons they test exist. A button acts as soon as the touch begins; moving or lifting the
 * finger only stores the point, and lifting also logs it.
 */
#include "game/HelloWorld.h"

#include "engine/base/Log.h"
#include "game/AdCall_Jni.h"
#include "game/Select_Charactor.h"

using engine::RepeatForever;
using engine::ScaleTo;
using engine::Sequence;

std::unique_ptr<engine::Scene> HelloWorld::createScene() { return game::createSceneWith<HelloWorld>(); }

std::unique_ptr<HelloWorld> HelloWorld::create() { return game::createLayer<HelloWorld>(); }

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    readDesignSpace();
    registerKeyReleased();

    background = addChild(makeSprite("background", "mainscreen_bg.png", visibleCentre()), 0);
    character = addChild(makeSprite("character", "mainscreen_charector.png", designPoint(200, 0), 1.4), 5);
    title = addChild(makeSprite("title", "mainscreen_title.png", designPoint(383.001221, 750.534592)), 4);
    // Shares z 5 with the character and is added after it, so the button is drawn on top where
    // they overlap.
    playButton = addChild(makeSprite("playButton", "mainscreen_play_btn.png", designPoint(500, 300)), 5);
    // ScaleTo aims at absolute scales, so both steps carry the screen ratios: with a width ratio
    // of 0.5 the button swings between 0.5 and 0.55 in width, one second each way.
    playButton->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(1.0f, static_cast<float>(1.1 * widthRatio), static_cast<float>(1.1 * heightRatio)),
                         ScaleTo::create(1.0f, widthRatio, heightRatio))));
    moreButton = addChild(makeSprite("moreButton", "more.png", designPoint(70, 70)), 5);
    rateButton = addChild(makeSprite("rateButton", "star.png", designPoint(700, 70)), 5);

    registerTouchHandlers();
    return true;
}

bool HelloWorld::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    if (isHit(playButton)) {
        game::playEffectIfSoundOn("Button.mp3");
        pressPulse(playButton, 1.1);
        game::director().replaceScene(Select_Charactor::createScene(), game::kFadeSeconds);
    }
    // Not an else: the play branch does not return, so the remaining buttons are still tested on
    // the same point.
    if (isHit(moreButton)) {
        game::playEffectIfSoundOn("Click_1.mp3");
        pressPulse(moreButton, 0.8);
        AdCall_Jni::MoreGame();
    }
    if (isHit(rateButton)) {
        game::playEffectIfSoundOn("Click_1.mp3");
        pressPulse(rateButton, 0.8);
        AdCall_Jni::RateGame();
    }
    return true;
}

void HelloWorld::onTouchMoved(const engine::Touch& touch) { storeTouch(touch); }

void HelloWorld::onTouchEnded(const engine::Touch& touch) {
    storeTouch(touch);
    engine::logDebug("x==>%f,y==>%f", static_cast<double>(location.x), static_cast<double>(location.y));
}

void HelloWorld::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) AdCall_Jni::BackButtonClicked();
}
