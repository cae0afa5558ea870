// AtlasPlist: reads a sprite-sheet plist - the XML plist that 2D atlas editors export,
// naming frames cut from one atlas texture.
//
// Usage:
//     AtlasParseResult atlas = parseAtlasPlist(text);
//     if (!atlas.ok()) log(atlas.error);           // one line naming the first fault;
//                                                  // atlas.code is its stable identifier
//                                                  // (engine/base/Plist.h, shared with particles)
//     for (const AtlasFrameEntry& f : atlas.frames) ...
// Formats 1 and 2 (keys frame, offset, rotated, sourceColorRect, sourceSize) and 3 (keys
// textureRect, spriteOffset, textureRotated, spriteSourceSize, aliases) are read, and in
// any format a frame's mesh: the polygon keys vertices (the picture's pixels, y down),
// verticesUV (texels of the texture) and triangles (indices, three a triangle), all three
// or none. A mesh's texels must lie in the frame's region and its points in the picture.
// A frame's opaque part (where every fragment samples full alpha, so that it hides what lies
// under it) comes in the same form under opaqueVertices, opaqueVerticesUV, opaqueTriangles.
// Geometry is in texture pixels with y down, as the files write it, except `offset`, which
// is y up (the trimmed centre from the picture's centre). A rotated frame is stored turned a
// quarter clockwise: `region` keeps the picture's own width and height, and the texels it
// covers are region.height wide and region.width tall.
// Every count, size and coordinate read from the file is bounded (AtlasLimits); a file that
// breaks a bound or the format is refused whole, so callers never use half an atlas.
// Does not: read the texture, check frames against it (see SpriteFrameCache), or write plists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Plist.h"

namespace engine {

struct AtlasLimits {
    static constexpr std::size_t kMaxInputBytes = 4u * 1024u * 1024u;
    static constexpr std::size_t kMaxFrames = 8192;
    static constexpr std::size_t kMaxNameBytes = 255;
    // The largest texture any device is asked for; GLES 2 itself promises 2048.
    static constexpr int kMaxTextureSide = 8192;
    static constexpr std::size_t kMaxMeshVertices = 256;
    static constexpr std::size_t kMaxMeshTriangles = 512;
};

struct AtlasMeshPoint {
    float x = 0, y = 0;  // in the whole picture's pixels, y down
    float u = 0, v = 0;  // texels of the texture, y down
};

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasFrameEntry {
    std::string name;
    AtlasRect region;        // in the texture, y down
    bool rotated = false;
    float offsetX = 0, offsetY = 0;  // trimmed centre from the picture's centre, y up
    int sourceWidth = 0, sourceHeight = 0;  // the whole (untrimmed) picture
    // The frame's mesh; both empty where it has none (it draws its rectangle).
    std::vector<AtlasMeshPoint> meshPoints;
    std::vector<std::uint16_t> meshTriangles;  // indices into meshPoints, three a triangle
    // Its opaque part in the same form; both empty where it has none.
    std::vector<AtlasMeshPoint> opaquePoints;
    std::vector<std::uint16_t> opaqueTriangles;
};

struct AtlasParseResult {
    std::vector<AtlasFrameEntry> frames;
    std::string textureFileName;
    int textureWidth = 0, textureHeight = 0;  // from metadata.size; 0 when absent
    PlistError code = PlistError::None;
    std::string error;  // empty exactly when code is None
    bool ok() const { return code == PlistError::None; }
};

AtlasParseResult parseAtlasPlist(std::string_view xmlText);

}  // namespace engine
