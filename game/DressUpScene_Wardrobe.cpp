// Wardrobe cycling: a touch that ends on a category button puts on that category's next
// item. Every row is tested, hit or not, so a point inside two boxes steps both.
#include "engine/base/Log.h"
#include "game/DressUpScene.h"

void DressUpScene::onTouchEnded(const engine::Touch& touch) {
    storeTouch(touch);
    engine::logDebug("X==>%f,Y==%f", static_cast<double>(location.x), static_cast<double>(location.y));
    for (std::size_t row = 0; row < game::kWardrobeCategories; ++row)
        if (isHit(this->*kWardrobeRows[row].button)) stepCategory(row);
}

void DressUpScene::stepCategory(std::size_t row) {
    const WardrobeRow& members = kWardrobeRows[row];
    const game::WardrobeCategory& category = game::kWardrobe[row];
    pressPulse(this->*members.button, 1.1);
    std::int32_t& counter = this->*members.counter;
    counter += 1;
    if (counter < 1 || counter > category.items) counter = 1;
    (this->*members.layer)->setPicture(game::itemPicture(category, counter));
    (this->*members.sparkle)();
    Item_Sound();
}
