// The studio and the saved state: what of a studio a record keeps, and a studio rebuilt
// from one. The rebuilt studio is set up as every studio is, then brought to the saved
// look without the pulses, sparkles and sounds that got the player there.
#include "game/DressUpScene.h"

std::unique_ptr<engine::Scene> DressUpScene::createScene(const game::SavedState& state) {
    auto scene = createScene();
    if (auto* studio = dynamic_cast<DressUpScene*>(scene->children().empty() ? nullptr : scene->children().front().get()))
        studio->restore(state);
    return scene;
}

int DressUpScene::itemCount(std::size_t row) { return row < std::size(kWardrobe) ? kWardrobe[row].items : 0; }

void DressUpScene::saveInto(game::SavedState& state) const {
    state.screen = game::SavedScreen::Studio;
    for (std::size_t row = 0; row < std::size(kWardrobe); ++row) state.items[row] = this->*kWardrobe[row].counter;
    if (panelPage == 2)
        state.panel = game::SavedPanel::SecondPage;
    else
        state.panel = secondPageShown ? game::SavedPanel::FirstPageAgain : game::SavedPanel::FirstPageAsOpened;
    state.finished = finished;
}

void DressUpScene::restore(const game::SavedState& state) {
    for (std::size_t row = 0; row < std::size(kWardrobe); ++row) {
        const WardrobeRow& r = kWardrobe[row];
        this->*r.counter = state.items[row];
        // Item 1 keeps the set-up's picture, the starting look's; the game's starting look
        // leaves the wardrobe layers at item 1's own picture.
        if (state.items[row] != 1) (this->*r.layer)->setPicture(itemPicture(r.prefix, r.firstPicture + state.items[row] - 1));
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
