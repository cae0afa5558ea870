/*
 * Defines the shared integers, lists them by name and restores their defaults; the three lists are
 * kept in step by hand, so a new integer goes into each.
 */
#include "game/GameState.h"

std::int32_t MUSIC = 1;
std::int32_t SELECTED_CHAR = 1;
// 0 is outside 1..9, so the hair layer keeps the picture it was made with.
std::int32_t BRIDGE_HAIR = 0;
std::int32_t BRIDGE_EYES = 1;
std::int32_t BRIDGE_EYEBROW = 1;
std::int32_t BRIDGE_EYELESH = 1;
std::int32_t BRIDGE_EYESHADOW = 1;
std::int32_t BRIDGE_LIPS = 1;
std::int32_t BRIDGE_BLUZER = 1;
std::int32_t BRIDGE_EARINGS = 0;

namespace game {

engine::MemberList gameStateMembers() {
    return {{"MUSIC", MUSIC},
            {"SELECTED_CHAR", SELECTED_CHAR},
            {"BRIDGE_HAIR", BRIDGE_HAIR},
            {"BRIDGE_EYES", BRIDGE_EYES},
            {"BRIDGE_EYEBROW", BRIDGE_EYEBROW},
            {"BRIDGE_EYELESH", BRIDGE_EYELESH},
            {"BRIDGE_EYESHADOW", BRIDGE_EYESHADOW},
            {"BRIDGE_LIPS", BRIDGE_LIPS},
            {"BRIDGE_BLUZER", BRIDGE_BLUZER},
            {"BRIDGE_EARINGS", BRIDGE_EARINGS}};
}


// Repeats the initialisers above; a default changed in one place only makes a reset differ from a
// fresh process.
void resetGameState() {
    MUSIC = 1;
    SELECTED_CHAR = 1;
    BRIDGE_HAIR = 0;
    BRIDGE_EYES = 1;
    BRIDGE_EYEBROW = 1;
    BRIDGE_EYELESH = 1;
    BRIDGE_EYESHADOW = 1;
    BRIDGE_LIPS = 1;
    BRIDGE_BLUZER = 1;
    BRIDGE_EARINGS = 0;
}

}  // namespace game
