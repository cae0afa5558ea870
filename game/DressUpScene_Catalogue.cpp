// The studio's tables: what the set-up builds and in which order, the wardrobe's members,
// the starting look and the panel's rows. The order of each table is part of the game:
// equal z-orders draw in the order added, and the wardrobe rows are tested in this order.
#include <cstddef>
#include <limits>
#include <string_view>

#include "game/DressUpScene.h"
#include "game/GameState.h"
#include "game/Wardrobe.h"

namespace {
constexpr double kCentre = std::numeric_limits<double>::quiet_NaN();

// game::kWardrobe's rows come from game/wardrobe-catalogue.txt; the rows below pair them with
// the studio's members by place, so the file must keep this order.
constexpr bool rowIs(std::size_t row, std::string_view name) { return std::string_view(game::kWardrobe[row].name) == name; }
static_assert(rowIs(0, "hair") && rowIs(1, "dress") && rowIs(2, "necklace") && rowIs(3, "bag") &&
                  rowIs(4, "shoes") && rowIs(5, "specs") && rowIs(6, "earring") && rowIs(7, "cot") &&
                  rowIs(8, "bottom") && rowIs(9, "sox") && rowIs(10, "bracelets"),
              "game/wardrobe-catalogue.txt lists the categories in the order of the studio's wardrobe rows");
}  // namespace

// Body and the seven face layers share z 2, so body has to stay ahead of them or it would be drawn
// over the face; likewise necklace follows saree at 4 and sox follows background at 0. Each
// wardrobe layer starts with its item 1 picture, hence necklace_04, because restore() leaves the
// picture alone when a saved counter is 1. Body's file name is a pattern that needs a number
// filled in. Trailing fields may be left out, but upButton has to spell out true to reach the last
// one.
const DressUpScene::StackEntry DressUpScene::kStack[34] = {
    {&DressUpScene::background, "background", "dressup_bg.png", kCentre, kCentre, 0},
    {&DressUpScene::body, "body", "Dressup_Char_%d.png", 330.088135, 438.121338, 2},
    {&DressUpScene::eyeShadow, "eyeShadow", "dressup_eye_shadow_01.png", 353.050415, 785.55072, 2, false},
    {&DressUpScene::eyeBack, "eyeBack", "dressup_eyeback.png", 352.052063, 786.549011, 2},
    {&DressUpScene::lips, "lips", "dressup_lips_01.png", 353.050415, 751.606445, 2},
    {&DressUpScene::eyes, "eyes", "dressup_eye_01.png", 352.052063, 784.552368, 2},
    {&DressUpScene::blusher, "blusher", "dressup_blusher_01.png", 352.052063, 757.596619, 2, false},
    {&DressUpScene::eyebrow, "eyebrow", "dressup_eyebrow_01.png", 351.053711, 798.529358, 2},
    {&DressUpScene::eyelash, "eyelash", "dressup_eyelash_01.png", 352.052063, 787.547485, 2, false},
    {&DressUpScene::hair, "hair", "dressup_hair_01.png", 357.043854, 746.614624, 7},
    {&DressUpScene::saree, "saree", "dressup_saree_01.png", 339.073395, 541.954102, 4},
    {&DressUpScene::necklace, "necklace", "dressup_necklace_04.png", 356.045471, 656.762268, 4},
    {&DressUpScene::cot, "cot", "dressuo_cot_01.png", 354.048767, 677.727844, 5},
    {&DressUpScene::earring, "earring", "dressup_ering_01.png", 352.052063, 749.609741, 8},
    {&DressUpScene::bag, "bag", "dressup_bag_01.png", 434.915955, 578.890137, 5},
    {&DressUpScene::specs, "specs", "dressup_spacs_01.png", 350.055328, 786.549011, 6},
    {&DressUpScene::bottom, "bottom", "dressup_bottom_01.png", 349.056976, 848.447388, 8},
    {&DressUpScene::sox, "sox", "dressup_sox_01.png", 180.334106, 406.173828, 0},
    {&DressUpScene::shoes, "shoes", "dressup_shoes_01.png", 372.019257, 89.693642, 7},
    {&DressUpScene::bracelets, "bracelets", "dressup_bracelets_01.png", 245.227509, 501.018036, 3},
    {&DressUpScene::panel, "panel", "dressup_pnl.png", 687, 486, 49},
    {&DressUpScene::downButton, "downButton", "dressup_down.png", 700, 97, 49},
    {&DressUpScene::upButton, "upButton", "dressup_up.png", 700, 876, 49, true, 50},
    // Page 1 in the panel's column, page 2 waiting outside the left edge.
    {&DressUpScene::hairButton, "hairButton", "dressup_hairstyles_btn.png", 700, 785, 50},
    {&DressUpScene::dressButton, "dressButton", "dressup_dress_btn.png", 700, 665, 50},
    {&DressUpScene::cotButton, "cotButton", "dressup_cot.png", 700, 545, 50},
    {&DressUpScene::necklaceButton, "necklaceButton", "dressup_necklace_btn.png", 700, 425, 50},
    {&DressUpScene::braceletButton, "braceletButton", "dressup_bracelet.png", 700, 305, 50},
    {&DressUpScene::bagButton, "bagButton", "dressup_bag_btn.png", 700, 185, 50},
    {&DressUpScene::earringButton, "earringButton", "dressup_erring.png", -700, 785, 50},
    {&DressUpScene::specsButton, "specsButton", "dressup_spacs_btn.png", -700, 665, 50},
    {&DressUpScene::bottomButton, "bottomButton", "dressup_bottom.png", -700, 545, 50},
    {&DressUpScene::soxButton, "soxButton", "dressup_sox.png", -700, 425, 50},
    {&DressUpScene::shoesButton, "shoesButton", "dressup_shoes_btn.png", -700, 305, 50},
};

// Added after the starting look; camera and share wait at the off-stage point until done.
const DressUpScene::StackEntry DressUpScene::kFinishButtons[3] = {
    {&DressUpScene::cameraButton, "cameraButton", "camera.png", 50000, 50000, 10},
    {&DressUpScene::shareButton, "shareButton", "share.png", 50000, 50000, 10},
    {&DressUpScene::doneButton, "doneButton", "right.png", 68, 60, 10},
};

// The wardrobe's members, row for row in the order of game::kWardrobe (which has the items
// and their pictures). Three pairings do not follow the names: specs -> ParticalBall,
// earring -> ParticalFace, bracelets -> Particalbreclet.
const DressUpScene::WardrobeRow DressUpScene::kWardrobeRows[game::kWardrobeCategories] = {
    {&DressUpScene::hairButton, &DressUpScene::hairIndex, &DressUpScene::hair, &DressUpScene::Particalhair},
    {&DressUpScene::dressButton, &DressUpScene::dressIndex, &DressUpScene::saree, &DressUpScene::Particaldress},
    {&DressUpScene::necklaceButton, &DressUpScene::necklaceIndex, &DressUpScene::necklace, &DressUpScene::ParticalNeckless},
    {&DressUpScene::bagButton, &DressUpScene::bagIndex, &DressUpScene::bag, &DressUpScene::ParticalBag},
    {&DressUpScene::shoesButton, &DressUpScene::shoesIndex, &DressUpScene::shoes, &DressUpScene::ParticalShoe},
    {&DressUpScene::specsButton, &DressUpScene::specsIndex, &DressUpScene::specs, &DressUpScene::ParticalBall},
    {&DressUpScene::earringButton, &DressUpScene::earringIndex, &DressUpScene::earring, &DressUpScene::ParticalFace},
    {&DressUpScene::cotButton, &DressUpScene::cotIndex, &DressUpScene::cot, &DressUpScene::ParticalCot},
    {&DressUpScene::bottomButton, &DressUpScene::bottomIndex, &DressUpScene::bottom, &DressUpScene::ParticalBottom},
    {&DressUpScene::soxButton, &DressUpScene::soxIndex, &DressUpScene::sox, &DressUpScene::ParticalSox},
    {&DressUpScene::braceletButton, &DressUpScene::braceletIndex, &DressUpScene::bracelets, &DressUpScene::Particalbreclet},
};

// Holds the addresses of the shared integers, not their values, so a choice made after this table
// is built still counts when the table is read. Hair and earring also have rows in kWardrobe, and
// their prefixes must be the same in both tables, or one layer would draw on two picture series.
// The other six layers have no wardrobe row: no category button steps them and no saved item
// counter records them. A prefix is the file name up to its number, as "dressup_eye_" is for
// "dressup_eye_01.png".
const DressUpScene::StartingLook DressUpScene::kStartingLook[8] = {
    {&BRIDGE_HAIR, &DressUpScene::hair, "dressup_hair_"},
    {&BRIDGE_EYES, &DressUpScene::eyes, "dressup_eye_"},
    {&BRIDGE_EYEBROW, &DressUpScene::eyebrow, "dressup_eyebrow_"},
    {&BRIDGE_EYELESH, &DressUpScene::eyelash, "dressup_eyelash_"},
    {&BRIDGE_EYESHADOW, &DressUpScene::eyeShadow, "dressup_eye_shadow_"},
    {&BRIDGE_LIPS, &DressUpScene::lips, "dressup_lips_"},
    {&BRIDGE_BLUZER, &DressUpScene::blusher, "dressup_blusher_"},
    {&BRIDGE_EARINGS, &DressUpScene::earring, "dressup_ering_"},
};

// The panel's rows, top to bottom; both pages share them.
const DressUpScene::PanelRow DressUpScene::kPage1[6] = {
    {&DressUpScene::hairButton, 785},     {&DressUpScene::dressButton, 665},
    {&DressUpScene::cotButton, 545},      {&DressUpScene::necklaceButton, 425},
    {&DressUpScene::braceletButton, 305}, {&DressUpScene::bagButton, 185},
};

// One row shorter than page 1, so the slot at y 185 stays empty while this page shows. Rows hold
// no x because placePage() supplies it: 700 on show, 1500 once the player has gone back to page 1.
// The y values repeat those in kStack; change one alone and a button's row would differ before and
// after the first page turn. onTouchEnded() tests the buttons of both pages, so only their
// position keeps the absent page out of reach. A new button also belongs in kClearedByDone, or it
// would stay behind after done.
const DressUpScene::PanelRow DressUpScene::kPage2[5] = {
    {&DressUpScene::earringButton, 785}, {&DressUpScene::specsButton, 665}, {&DressUpScene::bottomButton, 545},
    {&DressUpScene::soxButton, 425},     {&DressUpScene::shoesButton, 305},
};

// What the done button sends to the off-stage point, in this order.
const DressUpScene::SpriteSlot DressUpScene::kClearedByDone[15] = {
    &DressUpScene::hairButton,    &DressUpScene::dressButton,  &DressUpScene::cotButton,
    &DressUpScene::necklaceButton, &DressUpScene::braceletButton, &DressUpScene::bagButton,
    &DressUpScene::earringButton, &DressUpScene::specsButton,  &DressUpScene::bottomButton,
    &DressUpScene::soxButton,     &DressUpScene::shoesButton,  &DressUpScene::panel,
    &DressUpScene::doneButton,    &DressUpScene::downButton,   &DressUpScene::upButton,
};
