// Wardrobe: the eleven categories of the studio's wardrobe in the catalogue's order - the
// order the touch-ended handler tests their buttons and the saved state keeps their
// counters - with how many items each has and which pictures show them.
//
// Usage:
//     for (const game::WardrobeCategory& c : game::kWardrobe) ... c.items ...
//     game::itemPicture(game::kWardrobe[2], 1)   // "dressup_necklace_04.png"
// The studio (DressUpScene) cycles the counters through 1..items; the saved-state codec
// refuses a counter outside that range. Both read this one table.
// Does not: know the studio's sprites, buttons or sparkles (DressUpScene's own table).
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace game {

struct WardrobeCategory {
    const char* name;      // the game's own word for the category
    int items;             // items 1..items, put on in turn
    const char* prefix;    // item n's picture: prefix, two digits of firstPicture + n - 1, ".png"
    int firstPicture;      // the picture number of item 1
};

inline constexpr std::size_t kWardrobeCategories = 11;

// The rows come from game/wardrobe-catalogue.txt, which the art tools read too. The
// necklace's items 1..7 are pictures 04..10; "dressuo" is the cot's pictures' own spelling.
inline constexpr std::array<WardrobeCategory, kWardrobeCategories> kWardrobe = {{
#include "game/WardrobeCatalogue.inc"
}};
static_assert(kWardrobe.back().name != nullptr, "game/wardrobe-catalogue.txt has fewer than eleven categories");

// The picture file of a category's item `item` (1..items).
std::string itemPicture(const WardrobeCategory& category, int item);
// "<prefix><number, two digits at least>.png", the way every numbered picture is named.
std::string numberedPicture(const char* prefix, int number);

}  // namespace game
