/*
 * Builds picture file names; items count from 1, so necklace item 7 is picture 4 + 7 - 1 = 10.
 */
#include "game/Wardrobe.h"

#include <cstdio>

namespace game {

std::string numberedPicture(const char* prefix, int number) {
    char name[96];
    std::snprintf(name, sizeof name, "%s%02d.png", prefix, number);
    return name;
}

std::string itemPicture(const WardrobeCategory& category, int item) {
    return numberedPicture(category.prefix, category.firstPicture + item - 1);
}

}  // namespace game
