// Wardrobe cycling: a touch that ends on a category button puts on that category's next
// item. Every row is tested, hit or not, so a point inside two boxes steps both.
#include "engine/base/Log.h"
#include "game/DressUpScene.h"

void DressUpScene::onTouchEnded(const engine::Touch& touch) {
    storeTouch(touch);
    engine::logDebug("X==>%f,Y==%f", static_cast<double>(location.x), static_cast<double>(location.y));
    for (const WardrobeRow& row : kWardrobe)
        if (isHit(this->*row.button)) stepCategory(row);
}

void DressUpScene::stepCategory(const WardrobeRow& row) {
    pressPulse(this->*row.button, 1.1);
    std::int32_t& counter = this->*row.counter;
    counter += 1;
    if (counter < 1 || counter > row.items) counter = 1;
    (this->*row.layer)->setPicture(itemPicture(row.prefix, row.firstPicture + counter - 1));
    (this->*row.sparkle)();
    Item_Sound();
}
