// Select_Charactor: the character selection - a carousel of three brides.
#pragma once

#include "game/SceneLayer.h"

class Select_Charactor final : public game::SceneLayer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<Select_Charactor> create();

    bool init() override;
    const char* className() const override { return "Select_Charactor"; }

private:
    friend std::unique_ptr<Select_Charactor> game::createLayer<Select_Charactor>();
    Select_Charactor() = default;
};
