// Select_Charactor: the character selection - a carousel of three brides over a backdrop
// with rising bubbles, a home button (top left) and a next button (bottom right).
//
// Usage: director().replaceScene(Select_Charactor::createScene(), game::kFadeSeconds). Every
// opening builds the layer anew, so bride 1 always starts in the centre and selectable.
// A touch that begins on the centre bride (inside the middle band of the screen, 0.2 to 0.8
// of the visible width) writes SELECTED_CHAR, asks the host for a full-screen ad and fades to
// the studio; home fades to the title; next turns the carousel once, with all input to the
// layer paused for the turn's second. Buttons are tested independently, in a fixed order.
// Select_Charactor.cpp holds the set-up and the input, Select_Charactor_Carousel.cpp the
// motion (entrance, idle bob, turn).
// Does not: listen to keys (the back key does nothing here), remember the carousel between
// openings, or queue taps made while a turn runs.
#pragma once

#include <cstdint>

#include "game/SceneLayer.h"

namespace engine {
class ParticleEmitter;
}  // namespace engine

class Select_Charactor final : public game::SceneLayer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<Select_Charactor> create();

    bool init() override;
    const char* className() const override { return "Select_Charactor"; }
    engine::MemberList dumpMembers() const override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    // The two ways out.
    void Home();
    void Levels();

    // The carousel: entrance callbacks, idle bobs, and one turn.
    void load_Char_1(float);
    void load_Char_2(float);
    void load_Char_3(float);
    void Char_Action(float);
    void Change_Method_In();
    void Change_Action(float);
    void Change_Method_Out(float);

private:
    friend std::unique_ptr<Select_Charactor> game::createLayer<Select_Charactor>();
    Select_Charactor() = default;

    enum class Slot { Centre, Left, Right };
    enum class Bob { UpFirst, DownFirst };
    void moveToSlot(engine::Sprite* bride, Slot slot);
    void startBob(engine::Sprite* bride, Bob bob);
    bool isInBand(float x) const;
    void chooseIfSelectable(engine::Sprite* bride, std::int32_t selectable, int number);

    engine::Sprite* background = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* bride1 = nullptr;
    engine::Sprite* bride2 = nullptr;
    engine::Sprite* bride3 = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::ParticleEmitter* bubbles = nullptr;
    std::int32_t turnCount = 0;
    std::int32_t bride1Selectable = 0;
    std::int32_t bride2Selectable = 0;
    std::int32_t bride3Selectable = 0;
};
