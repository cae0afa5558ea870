// The studio and the saved state: what of a studio a record keeps, and a studio rebuilt
// from one. The rebuilt studio is set up as every studio is, then brought to the saved
// look without the pulses, sparkles and sounds that got the player there.
#include "game/DressUpScene.h"

std::unique_ptr<engine::Scene> DressUpScene::createScene(const game::SavedState& state) {
    std::unique_ptr<DressUpScene> studio = create();
    if (studio) studio->restore(state);
    return game::sceneOf(std::move(studio));
}

void DressUpScene::saveInto(game::SavedState& state) const {
    state.screen = game::SavedScreen::Studio;
    for (std::size_t row = 0; row < game::kWardrobeCategories; ++row)
        state.items[row] = this->*kWardrobeRows[row].counter;
    if (panelPage == 2)
        state.panel = game::SavedPanel::SecondPage;
    else
        state.panel = secondPageShown ? game::SavedPanel::FirstPageAgain : game::SavedPanel::FirstPageAsOpened;
    state.finished = finished;
}

void DressUpScene::restore(const game::SavedState& state) {
    for (std::size_t row = 0; row < game::kWardrobeCategories; ++row) {
        const WardrobeRow& members = kWardrobeRows[row];
        this->*members.counter = state.items[row];
        // Item 1 keeps the set-up's picture, the starting look's; the game's starting look
        // leaves the wardrobe layers at item 1's own picture.
        if (state.items[row] != 1)
            (this->*members.layer)->setPicture(game::itemPicture(game::kWardrobe[row], state.items[row]));
    }
    if (state.panel != game::SavedPanel::FirstPageAsOpened) {
        panelPage = 2;
        showSecondPage();
    }
    if (state.panel == game::SavedPanel::FirstPageAgain) {
        panelPage = 1;
        showFirstPageAgain();
    }
    if (state.finished) layOutFinish();
}
