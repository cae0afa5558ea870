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
// A selection can also be rebuilt from a saved state (createScene(state)): the carousel at
// rest in the saved arrangement, the buttons in place and the brides bobbing, with no
// entrance.
// Does not: listen to keys (the back key does nothing here), remember the carousel between
// openings, or queue taps made while a turn runs.
#pragma once

#include <cstdint>

#include "game/SavedState.h"
#include "game/SceneLayer.h"

namespace engine {
class ParticleEmitter;
}  // namespace engine

class Select_Charactor final : public game::SceneLayer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<Select_Charactor> create();
    // The selection of a saved state, at rest.
    static std::unique_ptr<engine::Scene> createScene(const game::SavedState& state);
    // The selection's part of the game's state: the arrangement a turn under way is heading for.
    void saveInto(game::SavedState& state) const override;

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
    bool setUp();
    bool initAtRest(const game::SavedState& state);
    static double slotX(Slot slot);
    static double slotScale(Slot slot);
    void placeInSlot(engine::Sprite* bride, Slot slot);  // at once, no motion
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
    // Not the game's own member: whether the carousel has turned since it was opened, which
    // a saved state needs (a turned carousel stacks its side brides the other way round).
    bool turned = false;
};
