// Reading sprite-sheet plists: the fields of formats 2 and 3, what a hand-written file may
// leave out, and every bound and broken structure refusing the whole file with a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/AtlasPlist.h"
#include "tests/engine/CaseTables.h"

namespace engine {
namespace {

// Checks parseAtlasPlist by building small plist texts in memory and inspecting the
// AtlasParseResult that comes back. The helpers nest: plist puts frame entries and metadata into
// the document skeleton, frame wraps one frame's keys, and meshKeys and opaqueKeys supply geometry
// to go among those keys. Accepted files are compared field by field after r.ok() is asserted,
// while refused ones sit in the kBroken table, which drives one parameterised test. The helpers
// paste their arguments in without escaping, so a caller must pass text that is already valid XML
// unless the breakage is the point.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// The 64 x 32 page size is what the bounds cases in kBroken are measured against, so changing it
// can turn a refused rectangle into an accepted one, or the reverse.
const char* const kMetadata =
    "<key>format</key><integer>2</integer><key>size</key><string>{64,32}</string>"
    "<key>textureFileName</key><string>page.png</string>";

// The name becomes the key in the frames dictionary and keys becomes the body of its value, so two
// calls joined with + give two sibling frames.
std::string frame(const std::string& name, const std::string& keys) {
    return "<key>" + name + "</key><dict>" + keys + "</dict>";
}

TEST(AtlasPlist, ReadsEveryFieldOfFormatTwo) {
    AtlasParseResult r = parseAtlasPlist(plist(
        frame("a.png", "<key>frame</key><string>{{2,3},{10,6}}</string><key>offset</key><string>{1.5,-2}</string>"
                       "<key>rotated</key><false/><key>sourceColorRect</key><string>{{6,7},{10,6}}</string>"
                       "<key>sourceSize</key><string>{19,16}</string>") +
            frame("b.png", "<key>frame</key><string>{{20,2},{8,4}}</string><key>offset</key><string>{0,0}</string>"
                           "<key>rotated</key><true/><key>sourceSize</key><string>{8,4}</string>"),
        kMetadata));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.textureFileName, "page.png");
    EXPECT_EQ(r.textureWidth, 64);
    EXPECT_EQ(r.textureHeight, 32);
    // An ASSERT, because the lines below index into the vector and would read past its end if a
    // frame were missing.
    ASSERT_EQ(r.frames.size(), 2u);
    const AtlasFrameEntry& a = r.frames[0];
    EXPECT_EQ(a.name, "a.png");
    EXPECT_EQ(a.region.x, 2);
    EXPECT_EQ(a.region.y, 3);
    EXPECT_EQ(a.region.width, 10);
    EXPECT_EQ(a.region.height, 6);
    EXPECT_FALSE(a.rotated);
    EXPECT_FLOAT_EQ(a.offsetX, 1.5f);
    EXPECT_FLOAT_EQ(a.offsetY, -2.0f);
    EXPECT_EQ(a.sourceWidth, 19);
    EXPECT_EQ(a.sourceHeight, 16);
    EXPECT_TRUE(r.frames[1].rotated);
}

// One dictionary entry gives two results here: the frame under its own name first, then the alias
// with the same region. With no size in the metadata the texture width stays 0, and that 0 means
// unknown, not a bound, since a rectangle reaching to x = 5 is still accepted.
TEST(AtlasPlist, FormatThreeWithAliasesGivesEveryNameTheFrame) {
    AtlasParseResult r = parseAtlasPlist(plist(
        frame("a.png", "<key>aliases</key><array><string>same.png</string></array>"
                       "<key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{4,4}</string>"
                       "<key>spriteSourceSize</key><string>{4,4}</string>"
                       "<key>textureRect</key><string>{{1,1},{4,4}}</string><key>textureRotated</key><false/>"),
        "<key>format</key><integer>3</integer><key>textureFileName</key><string>p3.png</string>"));
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[1].name, "same.png");
    EXPECT_EQ(r.frames[1].region.x, 1);
    EXPECT_EQ(r.textureWidth, 0) << "no size given";
}

// What someone typing a frame into the file might write: no offset but the colour rect, no
// rotated key, an integer for a flag, spaces in the numbers.
TEST(AtlasPlist, AHandWrittenFrameFillsInWhatItLeavesOut) {
    // The keys of hand.png are deliberately in a different order from the other frames, with
    // sourceSize ahead of frame and the colour rect last, so the offset can't depend on the order
    // in which keys are met.
    AtlasParseResult r = parseAtlasPlist(plist(
        frame("hand.png", "<key>sourceSize</key><string>{ 20, 10 }</string>"
                          "<key>frame</key><string>{ {30, 4}, {6, 4} }</string>"
                          "<key>sourceColorRect</key><string>{{2,1},{6,4}}</string>") +
            frame("flag.png", "<key>frame</key><string>{{0,0},{3,3}}</string><key>rotated</key><integer>1</integer>"),
        kMetadata));
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.frames.size(), 2u);
    const AtlasFrameEntry& hand = r.frames[0];
    EXPECT_FLOAT_EQ(hand.offsetX, 2 + 3 - 10.0f);  // trimmed centre 5, picture centre 10
    EXPECT_FLOAT_EQ(hand.offsetY, 5 - (1 + 2.0f));  // y up: picture centre 5, trimmed centre 3 from the top
    EXPECT_FALSE(hand.rotated);
    const AtlasFrameEntry& flag = r.frames[1];
    // An integer 1 counts as true, whereas the string "yes" in the rotated_not_a_flag case is
    // refused as a bad value.
    EXPECT_TRUE(flag.rotated);
    EXPECT_EQ(flag.sourceWidth, 3) << "no sourceSize: the frame's own size";
}

// A frame 10 x 6 at (2,3) of a picture 19 x 16, trimmed to its colour rect at (6,7).
const std::string kMeshFrame =
    "<key>frame</key><string>{{2,3},{10,6}}</string><key>sourceColorRect</key><string>{{6,7},{10,6}}</string>"
    "<key>sourceSize</key><string>{19,16}</string>";

std::string meshKeys(const std::string& vertices, const std::string& texels, const std::string& triangles) {
    return "<key>vertices</key><string>" + vertices + "</string><key>verticesUV</key><string>" + texels +
           "</string><key>triangles</key><string>" + triangles + "</string>";
}

// Uses the same layout and the same two coordinate spaces as meshKeys, so 7 8 in the picture goes
// with 3 4 on the page.
std::string opaqueKeys(const std::string& vertices, const std::string& texels, const std::string& triangles) {
    return "<key>opaqueVertices</key><string>" + vertices + "</string><key>opaqueVerticesUV</key><string>" + texels +
           "</string><key>opaqueTriangles</key><string>" + triangles + "</string>";
}

// The frame has opaque keys and no mesh keys, which shows that neither set needs the other and
// that opaque points don't end up in the mesh lists. Point 2 is the third pair of each list: 15 12
// in the picture and 11 8 on the page.
TEST(AtlasPlist, ReadsAFramesOpaquePartApartFromItsMesh) {
    AtlasParseResult r = parseAtlasPlist(plist(frame("o.png", kMeshFrame + opaqueKeys("7 8 15 8 15 12 7 12", "3 4 11 4 11 8 3 8",
                                                                          "0 1 2 0 2 3")), kMetadata));
    ASSERT_TRUE(r.ok()) << r.error;
    const AtlasFrameEntry& f = r.frames[0];
    EXPECT_TRUE(f.meshPoints.empty()) << "an opaque part without a mesh: the frame draws its quad";
    ASSERT_EQ(f.opaquePoints.size(), 4u);
    EXPECT_FLOAT_EQ(f.opaquePoints[2].x, 15.0f);
    EXPECT_FLOAT_EQ(f.opaquePoints[2].v, 8.0f);
    EXPECT_EQ(f.opaqueTriangles, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
}

// The mesh touches the frame's far edges, with u = 12 = 2 + 10 and v = 9 = 3 + 6, so a texel lying
// on the edge is accepted. The second frame has no mesh keys and checks that nothing carries over
// from the one before it.
TEST(AtlasPlist, ReadsAFramesMeshAndLeavesOthersWithout) {
    AtlasParseResult r = parseAtlasPlist(plist(
        frame("m.png", kMeshFrame + meshKeys("6 7 16 7 15.25 13 6.5 12.75", "2 3 12 3 11.25 9 2.5 8.75", "0 1 2 0 2 3")) +
            frame("q.png", "<key>frame</key><string>{{20,2},{8,4}}</string>"),
        kMetadata));
    ASSERT_TRUE(r.ok()) << r.error;
    const AtlasFrameEntry& m = r.frames[0];
    ASSERT_EQ(m.meshPoints.size(), 4u);
    EXPECT_FLOAT_EQ(m.meshPoints[2].x, 15.25f);
    EXPECT_FLOAT_EQ(m.meshPoints[3].y, 12.75f);
    EXPECT_FLOAT_EQ(m.meshPoints[2].u, 11.25f);
    EXPECT_FLOAT_EQ(m.meshPoints[3].v, 8.75f);
    EXPECT_EQ(m.meshTriangles, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(r.frames[1].meshPoints.empty());
    EXPECT_TRUE(r.frames[1].meshTriangles.empty());
}

using E = PlistError;

// The text is a std::string because many rows are assembled by the helpers, and the too_large row
// runs to the input limit plus one byte.
struct BrokenCase {
    const char* name;
    std::string text;
    PlistError code;
};

// Puts a single frame on the 64 x 32 page with valid metadata, so that the keys passed in are the
// only possible reason for a refusal.
std::string oneFrame(const std::string& keys) { return plist(frame("x.png", keys), kMetadata); }

// Gives each frame a different name and a rectangle that fits the page, leaving the count as the
// only thing to refuse.
std::string manyFrames(std::size_t count) {
    std::string frames;
    for (std::size_t i = 0; i < count; ++i)
        frames += frame("f" + std::to_string(i) + ".png", "<key>frame</key><string>{{0,0},{1,1}}</string>");
    return plist(frames, kMetadata);
}

// Rows are built so that the expected code is the one that applies. For outside_texture, 60 + 8 =
// 68 passes the width of 64. For rotated_outside_texture, a turned 40 x 8 frame takes 8 across and
// 40 down, and 40 passes the height of 32. For trim_outside_source, an 8 wide trim centred at 5 +
// 5 = 10 spans 6 to 14 in a picture 10 wide. The too_large text is only spaces, which isn't XML
// either, so the size must be checked before the text is parsed.
const BrokenCase kBroken[] = {
    {"not_xml", "<plist><dict>", E::NotXml},
    {"not_a_plist", "<html/>", E::NotPlist},
    {"root_not_dict", "<plist><array/></plist>", E::RootNotDict},
    {"no_metadata", "<plist><dict><key>frames</key><dict/></dict></plist>", E::NoMetadata},
    {"no_frames", std::string("<plist><dict><key>metadata</key><dict>") + kMetadata + "</dict></dict></plist>",
     E::NoFrames},
    {"no_texture_name", plist("", "<key>format</key><integer>2</integer>"), E::BadTextureName},
    {"unknown_format", plist("", "<key>format</key><integer>9</integer><key>textureFileName</key><string>p</string>"),
     E::BadFormat},
    {"frame_not_a_dict", plist("<key>x.png</key><string>{{0,0},{1,1}}</string>", kMetadata), E::BadFrame},
    {"no_rectangle", oneFrame("<key>offset</key><string>{0,0}</string>"), E::BadFrame},
    {"rectangle_short", oneFrame("<key>frame</key><string>{{0,0},{1}}</string>"), E::BadValue},
    {"rectangle_words", oneFrame("<key>frame</key><string>{{a,0},{1,1}}</string>"), E::BadValue},
    {"rectangle_not_finite", oneFrame("<key>frame</key><string>{{nan,0},{1,1}}</string>"), E::BadValue},
    {"negative_corner", oneFrame("<key>frame</key><string>{{-1,0},{1,1}}</string>"), E::OutOfRange},
    {"fractional_corner", oneFrame("<key>frame</key><string>{{0.5,0},{1,1}}</string>"), E::OutOfRange},
    {"huge_rectangle", oneFrame("<key>frame</key><string>{{0,0},{100000,1}}</string>"), E::OutOfRange},
    {"empty_rectangle", oneFrame("<key>frame</key><string>{{0,0},{0,1}}</string>"), E::EmptyFrame},
    {"outside_texture", oneFrame("<key>frame</key><string>{{60,0},{8,8}}</string>"), E::OutsideTexture},
    {"rotated_outside_texture",
     oneFrame("<key>frame</key><string>{{0,0},{40,8}}</string><key>rotated</key><true/>"), E::OutsideTexture},
    {"trim_outside_source",
     oneFrame("<key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{5,0}</string>"
              "<key>sourceSize</key><string>{10,8}</string>"),
     E::OutsideSource},
    {"zero_source_size",
     oneFrame("<key>frame</key><string>{{0,0},{8,8}}</string><key>sourceSize</key><string>{0,8}</string>"),
     E::OutOfRange},
    {"rotated_not_a_flag", oneFrame("<key>frame</key><string>{{0,0},{1,1}}</string><key>rotated</key><string>yes</string>"),
     E::BadValue},
    {"key_without_value", oneFrame("<key>frame</key>"), E::BadEntry},
    {"value_without_key", oneFrame("<string>{{0,0},{1,1}}</string>"), E::BadEntry},
    {"long_name", plist(frame(std::string(300, 'n'), "<key>frame</key><string>{{0,0},{1,1}}</string>"), kMetadata),
     E::BadName},
    {"too_many_frames", manyFrames(AtlasLimits::kMaxFrames + 1), E::TooManyFrames},
    {"too_large", std::string(AtlasLimits::kMaxInputBytes + 1, ' '), E::InputTooLarge},
    {"long_texture_name",
     plist("", "<key>textureFileName</key><string>" + std::string(AtlasLimits::kMaxNameBytes + 1, 'p') + "</string>"),
     E::BadTextureName},
    {"aliases_not_an_array",
     oneFrame("<key>frame</key><string>{{0,0},{1,1}}</string><key>aliases</key><string>a.png</string>"), E::BadValue},
    {"empty_alias",
     oneFrame("<key>frame</key><string>{{0,0},{1,1}}</string><key>aliases</key><array><string></string></array>"),
     E::BadName},
    {"mesh_without_triangles", oneFrame(kMeshFrame + "<key>vertices</key><string>6 7 16 7 16 13</string>"
                                                      "<key>verticesUV</key><string>2 3 12 3 12 9</string>"),
     E::BadMesh},
    {"mesh_texels_fewer", oneFrame(kMeshFrame + meshKeys("6 7 16 7 16 13", "2 3 12 3", "0 1 2")), E::BadMesh},
    // The opaque part is read and bounded as a mesh is, under its own keys.
    {"opaque_without_triangles", oneFrame(kMeshFrame + "<key>opaqueVertices</key><string>7 8 15 8 15 12</string>"
                                                       "<key>opaqueVerticesUV</key><string>3 4 11 4 11 8</string>"),
     E::BadMesh},
    {"opaque_texel_outside_frame", oneFrame(kMeshFrame + opaqueKeys("7 8 15 8 15 12", "3 4 13 4 11 8", "0 1 2")),
     E::BadMesh},
    {"opaque_index_past_points", oneFrame(kMeshFrame + opaqueKeys("7 8 15 8 15 12", "3 4 11 4 11 8", "0 1 3")),
     E::BadMesh},
    {"mesh_two_points", oneFrame(kMeshFrame + meshKeys("6 7 16 7", "2 3 12 3", "0 1 1")), E::BadMesh},
    {"mesh_words", oneFrame(kMeshFrame + meshKeys("6 7 16 seven 16 13", "2 3 12 3 12 9", "0 1 2")),
     E::BadValue},
    {"mesh_point_outside_picture", oneFrame(kMeshFrame + meshKeys("6 7 20 7 16 13", "2 3 12 3 12 9", "0 1 2")),
     E::BadMesh},
    {"mesh_texel_outside_frame", oneFrame(kMeshFrame + meshKeys("6 7 16 7 16 13", "2 3 13 3 12 9", "0 1 2")),
     E::BadMesh},
    {"mesh_index_past_points", oneFrame(kMeshFrame + meshKeys("6 7 16 7 16 13", "2 3 12 3 12 9", "0 1 3")),
     E::BadMesh},
    {"mesh_index_fraction", oneFrame(kMeshFrame + meshKeys("6 7 16 7 16 13", "2 3 12 3 12 9", "0 1 1.5")),
     E::BadMesh},
    {"mesh_triangle_short", oneFrame(kMeshFrame + meshKeys("6 7 16 7 16 13", "2 3 12 3 12 9", "0 1 2 0")),
     E::BadMesh},
    {"mesh_too_many_points",
     oneFrame(kMeshFrame + meshKeys([] {
                  // The list is built in a lambda because its length follows
                  // AtlasLimits::kMaxMeshVertices, so the row stays one point over if the limit
                  // changes.
                  std::string many;
                  // The <= makes one pair more than the limit. The expected code is BadValue, not
                  // the BadMesh of mesh_texels_fewer, so the overlong list has to be refused
                  // before its length is compared with the three texels.
                  for (std::size_t i = 0; i <= AtlasLimits::kMaxMeshVertices; ++i) many += "6 7 ";
                  return many;
              }(), "2 3 12 3 12 9", "0 1 2")),
     E::BadValue},
};

// Holds no state of its own; it exists to hand one BrokenCase at a time to the test through
// GetParam.
class AtlasPlistRefuses : public ::testing::TestWithParam<BrokenCase> {};

// A refusal has to be complete: not ok, the expected code, a reason in words and no frames. The
// last matters in too_many_frames, where the individual frames are well formed and still none may
// be returned.
TEST_P(AtlasPlistRefuses, TheWholeFileWithACodeAndAReason) {
    AtlasParseResult r = parseAtlasPlist(GetParam().text);
    // These are EXPECTs so that one run reports the wrong code, the missing reason and the
    // leftover frames together.
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.code, GetParam().code) << toString(r.code) << ": " << r.error;
    EXPECT_FALSE(r.error.empty()) << "a refusal the log cannot explain";
    EXPECT_TRUE(r.frames.empty()) << "half an atlas was kept";
}

// Turns each row into a test of its own, named through CaseName. GoogleTest requires such names to
// be unique and made of letters, digits and underscores, so a new row needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Broken, AtlasPlistRefuses, ::testing::ValuesIn(kBroken), CaseName{});

}  // namespace
}  // namespace engine
