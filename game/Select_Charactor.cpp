#include "game/Select_Charactor.h"

#include "engine/base/Log.h"
#include "engine/scene/ParticleEmitter.h"
#include "game/AdCall_Jni.h"
#include "game/DressUpScene.h"
#include "game/HelloWorld.h"

namespace {

constexpr double kSideScale = 0.7;
constexpr double kBelowScreen = -520;

}  // namespace

std::unique_ptr<engine::Scene> Select_Charactor::createScene() { return game::createSceneWith<Select_Charactor>(); }

std::unique_ptr<Select_Charactor> Select_Charactor::create() { return game::createLayer<Select_Charactor>(); }

bool Select_Charactor::init() {
    if (!setUp()) return false;
    scheduleOnce([this](float dt) { load_Char_1(dt); }, 0.5f);
    scheduleOnce([this](float dt) { load_Char_2(dt); }, 0.7f);
    scheduleOnce([this](float dt) { load_Char_3(dt); }, 1.0f);
    return true;
}

// Everything of the set-up but the entrance.
bool Select_Charactor::setUp() {
    if (!Layer::init()) return false;
    turnCount = 0;
    bride1Selectable = 1;
    bride2Selectable = 0;
    bride3Selectable = 0;
    readDesignSpace();

    // Order of adding decides the drawing order among equal z-orders: backdrop, bubbles,
    // home button; the brides and the next button stack by their z-orders.
    background = addChild(makeSprite("background", "Select_Character_BG.png", visibleCentre()), 0);
    auto fx = engine::ParticleEmitter::create("Bubble_BG_Part.plist");
    fx->setName("bubbles");
    fx->setPosition(designPoint(384, 512));
    scaleToDesign(fx.get());
    bubbles = addChild(std::move(fx), 0);
    homeButton = addChild(makeSprite("homeButton", "home.png", designPoint(-140, 860)), 0);
    bride1 = addChild(makeSprite("bride1", "Select_Character_1.png", designPoint(384, kBelowScreen)), 3);
    bride2 = addChild(makeSprite("bride2", "Select_Character_2.png", designPoint(130, kBelowScreen), kSideScale), 2);
    bride3 = addChild(makeSprite("bride3", "Select_Character_3.png", designPoint(640, kBelowScreen), kSideScale), 1);
    nextButton = addChild(makeSprite("nextButton", "next.png", designPoint(1000, 60)), 5);

    registerTouchHandlers();
    return true;
}

engine::MemberList Select_Charactor::dumpMembers() const {
    return {{"turnCount", turnCount},
            {"bride1Selectable", bride1Selectable},
            {"bride2Selectable", bride2Selectable},
            {"bride3Selectable", bride3Selectable}};
}

bool Select_Charactor::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    // Independent tests on the same point, in this order; a hit does not end the handler.
    if (isHit(homeButton)) {
        game::playEffectIfSoundOn("button.mp3");
        Home();
    }
    if (isHit(nextButton)) {
        game::playEffectIfSoundOn("Click_2.mp3");
        turnCount += 1;
        Change_Method_In();
    }
    if (isInBand(location.x)) {
        chooseIfSelectable(bride1, bride1Selectable, 1);
        chooseIfSelectable(bride2, bride2Selectable, 2);
        chooseIfSelectable(bride3, bride3Selectable, 3);
    }
    return true;
}

// The middle band, 0.2 to 0.8 of the visible width, both ends included. Written as fifths so
// each edge is the float nearest the true fraction, which is where a touch exactly on it lands
// (0.2f * 576 rounds up past it and would leave a touch on the edge outside).
bool Select_Charactor::isInBand(float x) const {
    return x >= visibleSize.width / 5 && x <= visibleSize.width * 4 / 5;
}

void Select_Charactor::chooseIfSelectable(engine::Sprite* bride, std::int32_t selectable, int number) {
    if (selectable != 1 || !isHit(bride)) return;
    AdCall_Jni::showFullScreenAd();
    game::playEffectIfSoundOn("Velly_Sound.mp3");
    pressPulse(bride, 0.9);
    SELECTED_CHAR = number;
    Levels();
}

void Select_Charactor::onTouchMoved(const engine::Touch& touch) { storeTouch(touch); }

void Select_Charactor::onTouchEnded(const engine::Touch& touch) {
    storeTouch(touch);
    engine::logDebug("x==>%f,y==>%f", static_cast<double>(location.x), static_cast<double>(location.y));
}

void Select_Charactor::Home() {
    game::playEffectIfSoundOn("Click_1.mp3");
    pressPulse(homeButton, 1.1);
    game::director().replaceScene(HelloWorld::createScene(), game::kFadeSeconds);
}

void Select_Charactor::Levels() {
    game::playEffectIfSoundOn("MakeUp_Items.mp3");
    game::director().replaceScene(DressUpScene::createScene(), game::kFadeSeconds);
}
