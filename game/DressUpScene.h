// DressUpScene: the dress-up studio, where the chosen bride is dressed.
#pragma once

#include "game/SceneLayer.h"

class DressUpScene final : public game::SceneLayer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<DressUpScene> create();

    bool init() override;
    const char* className() const override { return "DressUpScene"; }

private:
    friend std::unique_ptr<DressUpScene> game::createLayer<DressUpScene>();
    DressUpScene() = default;
};
