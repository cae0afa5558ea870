// The game's process-wide state: a handful of integers that every screen shares. They
// start from these defaults at every process start. MUSIC and SELECTED_CHAR also go into
// the saved state (game/SavedState.h) that a host keeps while the system may kill the
// process, and come back from it; the starting-look integers are not kept.
#pragma once

#include <cstdint>

#include "engine/scene/Scene.h"

extern std::int32_t MUSIC;          // 1 = sound on; any other value = sound off
extern std::int32_t SELECTED_CHAR;  // the bride being dressed: 1, 2 or 3

// The bride's starting look: item 1..9 of a layer, anything else keeps the layer as made.
extern std::int32_t BRIDGE_HAIR;
extern std::int32_t BRIDGE_EYES;
extern std::int32_t BRIDGE_EYEBROW;
extern std::int32_t BRIDGE_EYELESH;
extern std::int32_t BRIDGE_EYESHADOW;
extern std::int32_t BRIDGE_LIPS;
extern std::int32_t BRIDGE_BLUZER;
extern std::int32_t BRIDGE_EARINGS;

namespace game {

// Puts every integer back to its default, as a new process would have it (tests use this).
void resetGameState();

// Every integer by its name, in declaration order, for scene dumps.
engine::MemberList gameStateMembers();

}  // namespace game
