// The touch-began handler: camera, share, done and the two arrows of the wardrobe panel,
// tested one after another on the same point. Each test sees what the earlier ones moved,
// so the arrows cannot be hit in the touch that finished the studio.
#include "engine/base/Log.h"
#include "game/AdCall_Jni.h"
#include "game/DressUpScene.h"

namespace {
constexpr double kColumnX = 700;     // the page on show
constexpr double kLeftOfScreen = -700;
constexpr double kRightOfScreen = 1500;
}  // namespace

bool DressUpScene::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    if (isHit(cameraButton)) {
        pressPulse(cameraButton, 1.1);
        Camera_Method();
    }
    if (isHit(shareButton)) {
        pressPulse(shareButton, 1.1);
        Share_Method();
    }
    if (isHit(doneButton)) {
        AdCall_Jni::showFullScreenAd();
        pressPulse(doneButton, 1.1);
        Done_Method();
    }
    if (isHit(downButton)) pressDownArrow();
    if (isHit(upButton)) pressUpArrow();
    return true;
}

void DressUpScene::onTouchMoved(const engine::Touch& touch) { storeTouch(touch); }

void DressUpScene::pressDownArrow() {
    panelPage += 1;
    pressPulse(downButton, 1.1);
    engine::logDebug("Next : %d", static_cast<int>(panelPage));
    if (panelPage == 2) {
        showSecondPage();
        Tool_Sound();
    } else {
        // Pressed on the last page: the line above still tells 3.
        panelPage = 2;
    }
}

void DressUpScene::pressUpArrow() {
    panelPage -= 1;
    pressPulse(upButton, 1.1);
    engine::logDebug("Next : %d", static_cast<int>(panelPage));
    if (panelPage == 1) {
        showFirstPageAgain();
        Tool_Sound();
    } else {
        panelPage = 1;
    }
}

void DressUpScene::showSecondPage() {
    upButton->setOpacity(255);
    downButton->setOpacity(100);
    placePage(kPage1, std::size(kPage1), kLeftOfScreen);
    placePage(kPage2, std::size(kPage2), kColumnX);
    secondPageShown = true;
}

void DressUpScene::showFirstPageAgain() {
    placePage(kPage1, std::size(kPage1), kColumnX);
    placePage(kPage2, std::size(kPage2), kRightOfScreen);
    upButton->setOpacity(100);
    downButton->setOpacity(255);
}

void DressUpScene::placePage(const PanelRow* rows, std::size_t count, double x) {
    for (std::size_t i = 0; i < count; ++i) (this->*rows[i].button)->setPosition(designPoint(x, rows[i].y));
}
