// HelloWorld: the title screen - backdrop, bride, the game's name, and the play,
// more-games and rate buttons. Play fades to the character selection; more games, rate and
// the back key go to the host.
#pragma once

#include "game/SceneLayer.h"

class HelloWorld final : public game::SceneLayer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<HelloWorld> create();

    bool init() override;
    const char* className() const override { return "HelloWorld"; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

private:
    friend std::unique_ptr<HelloWorld> game::createLayer<HelloWorld>();
    HelloWorld() = default;

    engine::Sprite* background = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* moreButton = nullptr;
    engine::Sprite* rateButton = nullptr;
};
