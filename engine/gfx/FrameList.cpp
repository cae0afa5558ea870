/*
 * Empties, searches and compares recorded frames, and packs floats into command words. The vertex
 * arrays keep their size between frames, so the two quad counts alone tell live vertices from
 * stale ones.
 */
#include "engine/gfx/FrameList.h"

#include <algorithm>  // Required for: std::any_of
#include <cstring>    // Required for: std::memcmp, std::memcpy (the web's libc++ has no std::bit_cast)

namespace engine {
namespace {

// Room for the vertices of a busy frame; grows by doubling, never shrinks.
constexpr std::size_t kFirstRoomQuads = 1024;

// An empty vector's data() may be null, which memcmp must not be given even for zero bytes.
bool sameBytes(const void* a, const void* b, std::size_t bytes) { return bytes == 0 || std::memcmp(a, b, bytes) == 0; }

}  // namespace

FrameList::FrameList() {
    commands.reserve(64);
    // Sized, not just reserved: 1024 quads make 4096 vertices that exist before any is written.
    vertices.resize(kFirstRoomQuads * 4);
    opaqueVertices.resize(kFirstRoomQuads * 4);
}

void FrameList::clear() {
    commands.clear();
    quads = opaqueQuads = 0;
}

bool FrameList::uses(TextureId texture) const {
    return std::any_of(commands.begin(), commands.end(), [texture](const FrameCommand& c) {
        // The op is tested first because word[0] of other commands holds a target, a coordinate or
        // float bits that could equal a texture id.
        return (c.op == FrameCommand::Op::Quads || c.op == FrameCommand::Op::OpaqueQuads) && c.word[0] == texture;
    });
}

bool operator==(const FrameList& a, const FrameList& b) {
    // Equal counts come first, since they bound how far both arrays are read below. Comparing
    // bytes makes 0.0 and -0.0 differ.
    return a.quads == b.quads && a.opaqueQuads == b.opaqueQuads && a.commands.size() == b.commands.size() &&
           sameBytes(a.commands.data(), b.commands.data(), a.commands.size() * sizeof(FrameCommand)) &&
           sameBytes(a.vertices.data(), b.vertices.data(), std::size_t{a.quads} * 4 * sizeof(QuadVertex)) &&
           sameBytes(a.opaqueVertices.data(), b.opaqueVertices.data(),
                     std::size_t{a.opaqueQuads} * 4 * sizeof(QuadVertex));
}

// Copies the bits without converting: 1.0f becomes 0x3F800000, and commandReal() restores it
// exactly.
std::uint32_t commandWord(float f) {
    std::uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

float commandReal(std::uint32_t w) {
    float f;
    std::memcpy(&f, &w, sizeof f);
    return f;
}

}  // namespace engine
