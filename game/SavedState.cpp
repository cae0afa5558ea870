/*
 * Turns a SavedState into a fixed-size byte record and back. Encoding puts each field at its
 * offset and then seals the bytes with a CRC-32. Decoding goes through its gates in order
 * (signature, version, size, checksum) and reads fields only once all four have passed. The field
 * reader carries on past a bad value but keeps just the first error, so decodeSavedState tests for
 * failure once, after the last field.
 */
#include "game/SavedState.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Checksum.h"

namespace game {
namespace {

constexpr std::uint8_t kMagic[4] = {'B', 'R', 'S', 'T'};
constexpr std::size_t kChecksumAt = kSavedStateBytes - 4;

enum Offset : std::size_t {
    kVersion = 4,
    kScreen,
    kSound,
    kSelectedChar,
    kArrangement,
    kTurned,
    kPanel,
    kFinished,
    kItems,
};
// The fields must end exactly where the checksum starts: 12 + 11 = 23 = 27 - 4. A new field or
// category without a matching change to kSavedStateBytes stops the build here.
static_assert(kItems + kWardrobeCategories == kChecksumAt);

std::string describe(const char* field, int value) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %d is out of range", field, value);
    return text;
}

// Reads each field of a record whose size, version and checksum are already right.
class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> record) : record_(record) {}

    // Both bounds are inclusive. The value is returned even when refused, so a caller must look at
    // error before using anything it has read.
    int in(Offset at, const char* field, int low, int high) {
        int v = record_[at];
        if (error.empty() && (v < low || v > high)) error = describe(field, v);
        return v;
    }
    // The upper bound differs by row and comes from kWardrobe, so shrinking a category makes older
    // records with a higher counter unreadable. The message counts rows from 1.
    int item(std::size_t row) {
        int v = record_[kItems + row];
        if (error.empty() && (v < 1 || v > kWardrobe[row].items)) {
            char field[48];
            std::snprintf(field, sizeof field, "item counter %zu", row + 1);
            error = describe(field, v);
        }
        return v;
    }

    std::string error;

private:
    std::span<const std::uint8_t> record_;
};

// A value too wide for its byte is written as 0, which no field that can hold it takes, so
// the reader refuses the record instead of reading a wrapped-round value as a good one.
std::uint8_t byteOf(std::int32_t value) { return value >= 0 && value <= 255 ? static_cast<std::uint8_t>(value) : 0; }

// Least significant byte first, whatever the machine's own byte order: bytes 78 56 34 12 (hex)
// give 0x12345678. The cast before the shift keeps the top byte out of a signed int's sign bit.
std::uint32_t storedChecksum(std::span<const std::uint8_t> record) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < 4; ++i) sum |= static_cast<std::uint32_t>(record[kChecksumAt + i]) << (8 * i);
    return sum;
}

}  // namespace

std::vector<std::uint8_t> encodeSavedState(const SavedState& state) {
    std::vector<std::uint8_t> out(kSavedStateBytes, 0);
    for (std::size_t i = 0; i < 4; ++i) out[i] = kMagic[i];
    out[kVersion] = kSavedStateVersion;
    out[kScreen] = static_cast<std::uint8_t>(state.screen);
    out[kSound] = state.soundOn ? 1 : 0;
    out[kSelectedChar] = byteOf(state.selectedChar);
    out[kArrangement] = byteOf(state.arrangement);
    out[kTurned] = state.turned ? 1 : 0;
    out[kPanel] = static_cast<std::uint8_t>(state.panel);
    out[kFinished] = state.finished ? 1 : 0;
    for (std::size_t row = 0; row < kWardrobeCategories; ++row)
        out[kItems + row] = byteOf(state.items[row]);
    // Has to follow every field write, since the sum covers all the bytes before it, signature and
    // version included.
    std::uint32_t sum = engine::crc32(std::span(out).first(kChecksumAt));
    for (std::size_t i = 0; i < 4; ++i) out[kChecksumAt + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    return out;
}

const char* toString(SavedStateError code) {
    switch (code) {
        case SavedStateError::None: return "none";
        case SavedStateError::NotSavedState: return "not a saved state";
        case SavedStateError::OtherVersion: return "other version";
        case SavedStateError::WrongSize: return "wrong size";
        case SavedStateError::Damaged: return "damaged";
        case SavedStateError::OutOfRange: return "out of range";
    }
    return "unknown";
}

SavedStateRead decodeSavedState(std::span<const std::uint8_t> record) {
    using E = SavedStateError;
    // The size test comes first and short-circuits, so neither the comparison here nor the version
    // read below can run past a short span.
    if (record.size() < kVersion + 1 || !std::equal(kMagic, kMagic + 4, record.begin()))
        return SavedStateRead::failure(E::NotSavedState, "not a saved state of this game");
    // Tested before the size, so a record of another version is reported as such even when its
    // length differs too.
    if (record[kVersion] != kSavedStateVersion)
        return SavedStateRead::failure(E::OtherVersion, "version " + std::to_string(record[kVersion]) +
                                                            ", this game reads version " +
                                                            std::to_string(kSavedStateVersion));
    // From here on every fixed offset lies inside the record.
    if (record.size() != kSavedStateBytes)
        return SavedStateRead::failure(E::WrongSize, std::to_string(record.size()) + " bytes, a saved state has " +
                                                         std::to_string(kSavedStateBytes));
    if (storedChecksum(record) != engine::crc32(record.first(kChecksumAt)))
        return SavedStateRead::failure(E::Damaged, "damaged (checksum)");

    FieldReader read(record);
    SavedState s;
    s.screen = static_cast<SavedScreen>(read.in(kScreen, "screen", 1, 3));
    s.soundOn = read.in(kSound, "sound", 0, 1) == 1;
    s.selectedChar = read.in(kSelectedChar, "bride", 1, 3);
    s.arrangement = read.in(kArrangement, "carousel arrangement", 0, 2);
    s.turned = read.in(kTurned, "carousel turned", 0, 1) == 1;
    s.panel = static_cast<SavedPanel>(read.in(kPanel, "panel", 0, 2));
    s.finished = read.in(kFinished, "finished", 0, 1) == 1;
    for (std::size_t row = 0; row < kWardrobeCategories; ++row) s.items[row] = read.item(row);
    // A rule between two fields that the single range checks can't see. The reverse is valid:
    // after three turns the arrangement is 3 % 3 = 0 again while turned stays true.
    if (read.error.empty() && !s.turned && s.arrangement != 0)
        read.error = "carousel arrangement " + std::to_string(s.arrangement) + " without a turn";
    // The partly checked state is dropped here; a failure carries a default one.
    if (!read.error.empty()) return SavedStateRead::failure(E::OutOfRange, std::move(read.error));
    return {.state = s};
}

}  // namespace game
