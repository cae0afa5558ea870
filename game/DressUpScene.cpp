#include "game/DressUpScene.h"

std::unique_ptr<engine::Scene> DressUpScene::createScene() { return game::createSceneWith<DressUpScene>(); }

std::unique_ptr<DressUpScene> DressUpScene::create() { return game::createLayer<DressUpScene>(); }

bool DressUpScene::init() {
    if (!Layer::init()) return false;
    readDesignSpace();
    return true;
}
