#include "game/Select_Charactor.h"

std::unique_ptr<engine::Scene> Select_Charactor::createScene() { return game::createSceneWith<Select_Charactor>(); }

std::unique_ptr<Select_Charactor> Select_Charactor::create() { return game::createLayer<Select_Charactor>(); }

bool Select_Charactor::init() {
    if (!Layer::init()) return false;
    readDesignSpace();
    return true;
}
