// The selection and the saved state: a record keeps the carousel's arrangement (a turn
// under way counts as done, since the player asked for it), and a selection rebuilt from
// one shows the carousel at rest in that arrangement - brides in their slots, the buttons
// in place, the idle bobs running - without replaying the entrance.
#include "game/Select_Charactor.h"

std::unique_ptr<engine::Scene> Select_Charactor::createScene(const game::SavedState& state) {
    std::unique_ptr<Select_Charactor> layer(new Select_Charactor());
    if (!layer->initAtRest(state)) layer.reset();
    return game::sceneOf(std::move(layer));
}

void Select_Charactor::saveInto(game::SavedState& state) const {
    state.screen = game::SavedScreen::Selection;
    // 3 only during the first half of every third turn, which ends where the carousel began.
    state.arrangement = ((turnCount % 3) + 3) % 3;
    state.turned = turned;
}

bool Select_Charactor::initAtRest(const game::SavedState& state) {
    if (!setUp()) return false;
    // Who stands where, by arrangement: the same rotation a turn makes.
    engine::Sprite* const order[3][3] = {
        {bride1, bride2, bride3}, {bride2, bride3, bride1}, {bride3, bride1, bride2}};  // centre, left, right
    const int arrangement = state.arrangement >= 0 && state.arrangement <= 2 ? state.arrangement : 0;
    engine::Sprite* centre = order[arrangement][0];
    engine::Sprite* left = order[arrangement][1];
    engine::Sprite* right = order[arrangement][2];

    homeButton->setPosition(designPoint(60, 860));
    nextButton->setPosition(designPoint(700, 60));
    placeInSlot(centre, Slot::Centre);
    placeInSlot(left, Slot::Left);
    placeInSlot(right, Slot::Right);
    turnCount = arrangement;
    turned = state.turned;
    bride1Selectable = centre == bride1 ? 1 : 0;
    bride2Selectable = centre == bride2 ? 1 : 0;
    bride3Selectable = centre == bride3 ? 1 : 0;
    if (turned) {
        // After any turn the right bride stands in front of the left one.
        reorderChild(right, 2);
        reorderChild(centre, 3);
        reorderChild(left, 1);
    }
    startBob(centre, Bob::UpFirst);
    startBob(left, Bob::DownFirst);
    startBob(right, Bob::DownFirst);
    return true;
}
