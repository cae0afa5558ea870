// SavedState: where the player is, as a small record a host keeps while the system may kill
// the process (Android's saved instance state), and reads back when it recreates the game.
//
// Usage:
//     std::vector<std::uint8_t> record = game::encodeSavedState(state);
//     game::SavedStateRead read = game::decodeSavedState(record);
//     if (read.ok()) ... read.state ...; else log(read.error);   // read.code: why, for code
//
// The record is 27 bytes, all of fixed place and size (version 1):
//     0-3   "BRST"                 4   version (1)
//     5     screen: 1 title, 2 selection, 3 studio
//     6     sound: 1 on, 0 off      7   the chosen bride, 1..3
//     8     carousel arrangement, 0..2 (turns since it was opened, modulo 3)
//     9     carousel turned since it was opened: 0 or 1 (0 only with arrangement 0)
//     10    panel: 0 first page as opened, 1 second page, 2 first page again
//     11    finished (done was tapped): 0 or 1
//     12-22 the eleven item counters in game::kWardrobe's order, each 1..its items
//     23-26 CRC-32 of bytes 0-22, least significant byte first
// Every field is written in every record (a title's record holds a fresh studio's values)
// and every field is checked on reading, whatever the screen.
// The reader takes outside bytes: it reads nothing past the given span and accepts only a
// record of exactly this size, this version, a matching checksum and every value in range.
// Does not: keep animation phases (the title's pulse, the brides' bob, bubbles, sparkles in
// flight) - a restored screen starts those afresh - nor the starting-look integers, which
// nothing in the game writes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/Wardrobe.h"

namespace game {

enum class SavedScreen : std::uint8_t { Title = 1, Selection = 2, Studio = 3 };

// Which page of the wardrobe panel shows; the first page looks different once the player
// has been to the second (the up arrow half lit, the second page waiting on the right).
enum class SavedPanel : std::uint8_t { FirstPageAsOpened = 0, SecondPage = 1, FirstPageAgain = 2 };

struct SavedState {
    SavedScreen screen = SavedScreen::Title;
    bool soundOn = true;
    std::int32_t selectedChar = 1;
    // The selection.
    std::int32_t arrangement = 0;
    bool turned = false;
    // The studio.
    SavedPanel panel = SavedPanel::FirstPageAsOpened;
    bool finished = false;
    std::array<std::int32_t, kWardrobeCategories> items{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    bool operator==(const SavedState&) const = default;
};

inline constexpr std::uint8_t kSavedStateVersion = 1;
inline constexpr std::size_t kSavedStateBytes = 27;

std::vector<std::uint8_t> encodeSavedState(const SavedState& state);

// Stable identifiers for why a record was refused; tests and callers switch on these, the
// message text (which names the field and its value) is for people and the logs.
enum class SavedStateError : std::uint8_t {
    None,
    NotSavedState,  // too short for its first five bytes, or not "BRST"
    OtherVersion,
    WrongSize,
    Damaged,        // the checksum does not match
    OutOfRange,     // a field's value is not one the game writes
};

const char* toString(SavedStateError code);

struct SavedStateRead {
    SavedState state;  // the record's; a default state when refused
    SavedStateError code = SavedStateError::None;
    std::string error;  // empty exactly when code is None
    bool ok() const { return code == SavedStateError::None; }

    static SavedStateRead failure(SavedStateError code, std::string why) { return {{}, code, std::move(why)}; }
};

SavedStateRead decodeSavedState(std::span<const std::uint8_t> record);

}  // namespace game
