// Sprites from atlas frames: the whole picture's size with only the trimmed part drawn, at the
// frame's texels (rotated ones too), and every way an atlas can fail falling back to the loose
// picture with one log line naming the file.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/LogLines.h"
#include "tests/engine/NullEngineTest.h"

using namespace engine;

namespace {

std::string plist(const std::string& frames, const std::string& page, const std::string& size = "{64,32}") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>" +
           (size.empty() ? "" : "<key>size</key><string>" + size + "</string>") +
           "<key>textureFileName</key><string>" + page + "</string></dict></dict></plist>";
}

std::string frame(const std::string& name, const std::string& rect, const std::string& offset,
                  const std::string& source, bool rotated = false) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceSize</key><string>" + source + "</string></dict>";
}

// A 64 x 32 page with a trimmed frame and a rotated one, listed by the index.
class SpriteFrames : public NullEngineTest {
protected:
    SpriteFrames() : NullEngineTest("sprite-frames") {}

    void writeAtlas(const std::string& plistName, const std::string& text, const std::string& index) {
        writeFile(plistName, text);
        writeFile("atlases.txt", index);
    }
    void writeStandardAtlas() {
        writePicture("page.png", 64, 32);
        writeAtlas("atlas.plist",
                   plist(frame("a.png", "{{2,3},{10,6}}", "{1.5,-2}", "{19,16}") +
                             frame("r.png", "{{20,2},{8,4}}", "{0,0}", "{8,4}", true),
                         "page.png"),
                   "# the test's atlas\n\natlas.plist\n");
    }
    Quad drawnQuad(Sprite& sprite) {
        renderer_.forgetQuads();
        sprite.draw(renderer_, sprite.nodeToWorld());
        renderer_.flush();
        EXPECT_EQ(renderer_.quads().size(), 1u);
        return renderer_.quads().empty() ? Quad{} : renderer_.quads().front().quad;
    }
};

TEST_F(SpriteFrames, TheSpriteHasTheWholePicturesSizeAndDrawsOnlyTheTrimmedPart) {
    writeStandardAtlas();
    auto sprite = Sprite::create("a.png");
    sprite->setPosition(100, 100);
    EXPECT_EQ(sprite->contentSize(), (Size{19, 16}));
    EXPECT_EQ(sprite->texture()->name(), "page.png");
    EXPECT_FLOAT_EQ(sprite->boundingBox().minX(), 100 - 9.5f);

    Quad q = drawnQuad(*sprite);
    // The picture's left edge is at 90.5 and bottom at 92; the trimmed part starts
    // (19 - 10) / 2 + 1.5 = 6 points in and (16 - 6) / 2 - 2 = 3 points up.
    const float x[4] = {96.5f, 106.5f, 96.5f, 106.5f}, y[4] = {95, 95, 101, 101};
    const float u[4] = {2 / 64.f, 12 / 64.f, 2 / 64.f, 12 / 64.f}, v[4] = {9 / 32.f, 9 / 32.f, 3 / 32.f, 3 / 32.f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(q.corner[i].x, x[i]);
        EXPECT_FLOAT_EQ(q.corner[i].y, y[i]);
        EXPECT_FLOAT_EQ(q.corner[i].u, u[i]);
        EXPECT_FLOAT_EQ(q.corner[i].v, v[i]);
    }
}

// Stored a quarter turn clockwise: 4 texels wide, 8 tall; the picture's left edge runs along
// the region's top, its bottom edge down the region's left.
TEST_F(SpriteFrames, ARotatedFrameTurnsItsTexelsBack) {
    writeStandardAtlas();
    auto sprite = Sprite::create("r.png");
    EXPECT_EQ(sprite->contentSize(), (Size{8, 4}));
    Quad q = drawnQuad(*sprite);
    const float u[4] = {20 / 64.f, 20 / 64.f, 24 / 64.f, 24 / 64.f}, v[4] = {2 / 32.f, 10 / 32.f, 2 / 32.f, 10 / 32.f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(q.corner[i].u, u[i]);
        EXPECT_FLOAT_EQ(q.corner[i].v, v[i]);
    }
    EXPECT_FLOAT_EQ(q.corner[3].x - q.corner[0].x, 8);
    EXPECT_FLOAT_EQ(q.corner[3].y - q.corner[0].y, 4);
}

// a.png's frame with a five-cornered mesh: three triangles in a fan, which go out as two
// quads - the first two triangles sharing their edge, the third alone (its last corner twice).
TEST_F(SpriteFrames, AMeshGoesOutAsQuadsOfTrianglePairsAtItsTexels) {
    writePicture("page.png", 64, 32);
    const float points[5][2] = {{6, 7}, {16, 7}, {16, 13}, {11, 13}, {6, 11}};  // y down
    std::string mesh = "<key>vertices</key><string>6 7 16 7 16 13 11 13 6 11</string>"
                       "<key>verticesUV</key><string>2 3 12 3 12 9 7 9 2 7</string>"
                       "<key>triangles</key><string>0 1 2 0 2 3 0 3 4</string>";
    std::string a = frame("a.png", "{{2,3},{10,6}}", "{1.5,-2}", "{19,16}");
    a.insert(a.size() - std::string("</dict>").size(), mesh);
    writeAtlas("atlas.plist", plist(a, "page.png"), "atlas.plist\n");
    auto sprite = Sprite::create("a.png");
    sprite->setPosition(100, 100);
    ASSERT_TRUE(sprite->frame().mesh);
    renderer_.forgetQuads();
    sprite->draw(renderer_, sprite->nodeToWorld());
    renderer_.flush();
    ASSERT_EQ(renderer_.quads().size(), 2u);
    EXPECT_EQ(renderer_.drawCallCount(), 1u) << "one run, one draw";
    const int corners[8] = {1, 2, 0, 3, 0, 3, 4, 4};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const QuadVertex& c = renderer_.quads()[k / 4].quad.corner[k % 4];
        const float* p = points[corners[k]];
        // The picture's bottom-left corner lies at (90.5, 92); the texels start 6 and 7 pixels in.
        EXPECT_FLOAT_EQ(c.x, 90.5f + p[0]);
        EXPECT_FLOAT_EQ(c.y, 92 + 16 - p[1]);
        EXPECT_FLOAT_EQ(c.u, (2 + p[0] - 6) / 64.f);
        EXPECT_FLOAT_EQ(c.v, (3 + p[1] - 7) / 32.f);
    }
}

// A sprite is sent when any of it lies inside what the projection shows, and not at all when
// it lies wholly outside, on any side; with no projection set everything is sent.
TEST_F(SpriteFrames, ASpriteWhollyOutsideTheViewIsNotSent) {
    writeStandardAtlas();
    auto sprite = Sprite::create("a.png");  // its drawn part: 10 x 6, from (6, 3) of the picture
    auto sent = [&](float x, float y) {
        sprite->setPosition(x, y);
        renderer_.forgetQuads();
        sprite->draw(renderer_, sprite->nodeToWorld());
        renderer_.flush();
        return renderer_.quads().size();
    };
    EXPECT_EQ(sent(-500, -500), 1u) << "no projection yet";
    renderer_.setProjection(768, 1024);
    struct Case {
        float x, y;
        std::size_t quads;
    };
    // The drawn part spans x - 3.5 .. x + 6.5 and y - 5 .. y + 1.
    const Case cases[] = {{400, 500, 1}, {-6.4f, 500, 1}, {-6.5f, 500, 0}, {-100, 500, 0}, {771.4f, 500, 1},
                          {771.5f, 500, 0}, {400, 1028.9f, 1}, {400, 1029, 0}, {400, -0.9f, 1}, {400, -1, 0},
                          {2000, 2000, 0}};
    for (const Case& c : cases) EXPECT_EQ(sent(c.x, c.y), c.quads) << c.x << ", " << c.y;
}

TEST_F(SpriteFrames, PicturesNoAtlasHasComeFromTheirOwnFilesAndFramesShareTheirPage) {
    writeStandardAtlas();
    writePicture("loose.png", 7, 5);
    auto loose = Sprite::create("loose.png");
    auto a = Sprite::create("a.png");
    auto r = Sprite::create("r.png");
    EXPECT_EQ(loose->contentSize(), (Size{7, 5}));
    EXPECT_EQ(loose->texture()->name(), "loose.png");
    EXPECT_EQ(a->texture(), r->texture()) << "one page texture, loaded once";
    Quad q = drawnQuad(*loose);
    EXPECT_FLOAT_EQ(q.corner[0].u, 0);
    EXPECT_FLOAT_EQ(q.corner[0].v, 1);
    EXPECT_FLOAT_EQ(q.corner[3].u, 1);
    EXPECT_FLOAT_EQ(q.corner[3].v, 0);
}

TEST_F(SpriteFrames, WithNoIndexEveryPictureIsLooseAndNothingIsLogged) {
    writePicture("a.png", 19, 16);
    LogLines log;
    auto sprite = Sprite::create("a.png");
    EXPECT_EQ(sprite->texture()->name(), "a.png");
    EXPECT_TRUE(log.lines.empty());
}

// Each way an atlas fails; the loose a.png (19 x 16) is what shows, and the log names the file once.
struct Failing {
    const char* name;
    const char* plistName;
    std::string plistText;  // empty: the index lists a plist that does not exist
    const char* logged;
};

const Failing kFailing[] = {
    {"missing_plist", "gone.plist", "", "\"gone.plist\" not loaded: file not found"},
    {"broken_plist", "broken.plist", "<plist><dict>", "\"broken.plist\" not loaded: not XML"},
    {"missing_page", "nopage.plist", plist(frame("a.png", "{{0,0},{19,16}}", "{0,0}", "{19,16}"), "nopage.png"),
     "\"nopage.png\" not loaded"},
    {"frame_beyond_page", "beyond.plist",
     plist(frame("a.png", "{{60,0},{19,16}}", "{0,0}", "{19,16}"), "page.png", ""), "reaches outside its page"},
    // A damaged index: its bytes reach the log as a terminal cannot take them, and clipped.
    {"control_bytes_in_index", "\x1b[2Jgone\x07\x7f.plist", "", "atlas \"?[2Jgone??.plist\" not loaded: file not found"},
    {"long_name_in_index", "gone-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.plist", "",
     "atlas \"gone-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\" (cut; 123 bytes) not loaded"},
};

class SpriteFramesFailing : public SpriteFrames, public ::testing::WithParamInterface<Failing> {};

TEST_P(SpriteFramesFailing, FallBackToTheLooseFileWithOneLogLine) {
    const Failing& c = GetParam();
    writePicture("page.png", 64, 32);
    writePicture("a.png", 19, 16);
    if (c.plistText.empty())
        writeFile("atlases.txt", std::string(c.plistName) + "\n");
    else
        writeAtlas(c.plistName, c.plistText, std::string(c.plistName) + "\n");
    LogLines log;
    for (int i = 0; i < 3; ++i) {
        auto sprite = Sprite::create("a.png");
        ASSERT_TRUE(sprite->texture());
        EXPECT_EQ(sprite->texture()->name(), "a.png");
        EXPECT_EQ(sprite->contentSize(), (Size{19, 16}));
    }
    EXPECT_EQ(log.mentioning(c.logged), 1u) << (log.lines.empty() ? "nothing logged" : log.lines.front());
    for (const std::string& line : log.lines)
        for (char ch : line) EXPECT_FALSE(std::iscntrl(static_cast<unsigned char>(ch)) && ch != '\t') << line;
}

INSTANTIATE_TEST_SUITE_P(Atlases, SpriteFramesFailing, ::testing::ValuesIn(kFailing),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpriteFrames, ANameInTwoAtlasesKeepsItsFirstFrame) {
    writePicture("page.png", 64, 32);
    writeFile("first.plist", plist(frame("a.png", "{{0,0},{19,16}}", "{0,0}", "{19,16}"), "page.png"));
    writeAtlas("second.plist", plist(frame("a.png", "{{30,0},{19,16}}", "{0,0}", "{19,16}"), "page.png"),
               "first.plist\nsecond.plist\n");
    writePicture("loose.png", 4, 4);
    LogLines log;
    auto sprite = Sprite::create("a.png");
    EXPECT_FLOAT_EQ(drawnQuad(*sprite).corner[0].u, 0);
    // A name no atlas has reads the second one, which says whose frame is used.
    auto loose = Sprite::create("loose.png");
    EXPECT_FLOAT_EQ(drawnQuad(*Sprite::create("a.png")).corner[0].u, 0);
    EXPECT_EQ(log.mentioning("\"a.png\" is also in \"first.plist\""), 1u);
}

// Two screens' pages may each carry a picture both show (the home button): a sprite takes
// the copy on the page the picture asked for before came from, so that a screen holds only
// its own pages; with no earlier frame, or none on a page with a copy, the first atlas's.
TEST_F(SpriteFrames, APictureOnTwoPagesComesFromThePageOfThePictureBefore) {
    writePicture("first.png", 64, 32);
    writePicture("second.png", 64, 32);
    writePicture("third.png", 64, 32);
    writeFile("first.plist", plist(frame("home.png", "{{0,0},{19,16}}", "{0,0}", "{19,16}") +
                                       frame("one.png", "{{30,0},{8,4}}", "{0,0}", "{8,4}"),
                                   "first.png"));
    writeFile("second.plist", plist(frame("two.png", "{{0,0},{8,4}}", "{0,0}", "{8,4}") +
                                        frame("home.png", "{{32,16},{19,16}}", "{0,0}", "{19,16}"),
                                    "second.png"));
    writeAtlas("third.plist", plist(frame("three.png", "{{0,0},{8,4}}", "{0,0}", "{8,4}"), "third.png"),
               "first.plist\nsecond.plist\nthird.plist\n");
    LogLines log;
    struct Case {
        const char* before;  // the picture asked for just before the home button
        const char* page;    // the page its home button is drawn from
    };
    for (Case c : {Case{"two.png", "second.png"}, Case{"one.png", "first.png"}, Case{"three.png", "first.png"},
                   Case{"two.png", "second.png"}}) {
        auto before = Sprite::create(c.before);
        auto home = Sprite::create("home.png");
        ASSERT_TRUE(home->texture()) << c.before;
        EXPECT_EQ(home->texture()->name(), c.page) << "after " << c.before;
        EXPECT_EQ(home->contentSize(), (Size{19, 16}));
    }
    EXPECT_EQ(log.mentioning("home.png"), 0u) << "a copy on another page is no mistake";
}

// The index's atlases are read a group at a time, only as far as the pictures asked for
// need; a broken one further down says so once a picture sends the cache that far.
TEST_F(SpriteFrames, LaterGroupsAreReadOnlyWhenAPictureIsNotInTheEarlierOnes) {
    writePicture("page.png", 64, 32);
    writePicture("two.png", 64, 32);
    writePicture("loose.png", 4, 4);
    writeFile("first.plist", plist(frame("a.png", "{{0,0},{19,16}}", "{0,0}", "{19,16}"), "page.png"));
    writeFile("second.plist", plist(frame("b.png", "{{0,0},{8,4}}", "{0,0}", "{8,4}"), "page.png"));
    writeFile("third.plist", plist(frame("c.png", "{{0,0},{8,4}}", "{0,0}", "{8,4}"), "two.png"));
    writeFile("atlases.txt", "first.plist\n+ second.plist\nbroken.plist\nthird.plist\n");
    LogLines log;
    for (const char* name : {"a.png", "b.png"}) {
        auto sprite = Sprite::create(name);
        ASSERT_TRUE(sprite->texture());
        EXPECT_EQ(sprite->texture()->name(), "page.png") << name;
    }
    EXPECT_EQ(log.mentioning("broken.plist"), 0u) << "a group no picture needed was read";
    auto c = Sprite::create("c.png");
    ASSERT_TRUE(c->texture());
    EXPECT_EQ(c->texture()->name(), "two.png");
    EXPECT_EQ(c->contentSize(), (Size{8, 4}));
    EXPECT_EQ(log.mentioning("\"broken.plist\" not loaded: file not found"), 1u);
    auto loose = Sprite::create("loose.png");
    EXPECT_EQ(loose->texture()->name(), "loose.png");
    EXPECT_EQ(log.mentioning("broken.plist"), 1u);
}

// Asset roots keep their order: a loose picture in an earlier root patches the atlas's one.
TEST_F(SpriteFrames, ALoosePictureInAnEarlierRootWinsOverTheAtlas) {
    std::filesystem::path later = dir_ / "later";
    engine_->files().addAssetRoot(later.string());
    writePicture("later/page.png", 64, 32);
    writeFile("later/atlas.plist", plist(frame("a.png", "{{2,3},{10,6}}", "{1.5,-2}", "{19,16}") +
                                             frame("b.png", "{{20,2},{8,4}}", "{0,0}", "{8,4}"),
                                         "page.png"));
    writeFile("later/atlases.txt", "atlas.plist\n");
    writePicture("a.png", 5, 5);
    EXPECT_EQ(Sprite::create("a.png")->texture()->name(), "a.png");
    EXPECT_EQ(Sprite::create("b.png")->texture()->name(), "page.png");
}

TEST_F(SpriteFrames, SwitchingBetweenAtlasAndLoosePicturesTakesEachOnesSize) {
    writeStandardAtlas();
    writePicture("loose.png", 7, 5);
    auto sprite = Sprite::create("loose.png");
    sprite->setPosition(40, 40);
    sprite->setPicture("a.png");
    EXPECT_EQ(sprite->contentSize(), (Size{19, 16}));
    EXPECT_FLOAT_EQ(sprite->boundingBox().minY(), 40 - 8.0f);
    sprite->setPicture("loose.png");
    EXPECT_EQ(sprite->contentSize(), (Size{7, 5}));
    EXPECT_EQ(sprite->texture()->name(), "loose.png");
}

}  // namespace

namespace {

// After the cache lets go (the photo does), a page a sprite still shows is found again by
// name, not decoded and uploaded a second time; once nothing shows it, it is loaded afresh.
TEST_F(SpriteFrames, EmptyingTheCacheFindsAPageStillShownInsteadOfLoadingItTwice) {
    writeStandardAtlas();
    auto shown = Sprite::create("a.png");
    std::size_t live = renderer_.liveTextureCount();
    engine_->textures().removeAll();
    auto another = Sprite::create("r.png");
    EXPECT_EQ(another->texture(), shown->texture());
    EXPECT_EQ(renderer_.liveTextureCount(), live);

    shown.reset();
    another.reset();
    EXPECT_EQ(renderer_.liveTextureCount(), live) << "the cache holds the page again";
    engine_->textures().removeAll();
    EXPECT_EQ(renderer_.liveTextureCount(), live - 1);
    auto fresh = Sprite::create("a.png");
    EXPECT_EQ(renderer_.liveTextureCount(), live);
    EXPECT_EQ(fresh->contentSize(), (Size{19, 16}));
}

}  // namespace

namespace {

// Two atlases whose pages a scene shows together: the index's `+` line puts the second page
// in one texture with the first. Page one is 40 x 32, page two 32 x 32, each with one frame.
class SharedPages : public SpriteFrames {
protected:
    void writeGroupedAtlases(const std::string& index = "one.plist\n+ two.plist\n") {
        writePicture("one.png", 40, 32);
        writePicture("two.png", 32, 32);
        writeFile("one.plist", plist(frame("a.png", "{{2,3},{10,6}}", "{0,0}", "{10,6}"), "one.png", "{40,32}"));
        writeFile("two.plist", plist(frame("b.png", "{{4,5},{8,4}}", "{0,0}", "{8,4}"), "two.png", "{32,32}"));
        writeFile("atlases.txt", index);
    }
    // The bottom-left and top-right texture coordinates of the sprite's quad.
    std::array<float, 4> corners(const std::string& picture) {
        auto sprite = Sprite::create(picture);
        Quad q = drawnQuad(*sprite);
        return {q.corner[0].u, q.corner[0].v, q.corner[3].u, q.corner[3].v};
    }
};

// The device's largest side decides the layout: side by side (72 x 32), one above the other
// (40 x 64), or each page alone.
struct Layout {
    const char* name;
    int maxSide;
    int width, height;      // the texture b.png is drawn from
    int bLeft, bTop;        // where page two's top-left texel lies in it
    std::size_t textures;   // live textures once both frames are shown
};

const Layout kLayouts[] = {
    {"side_by_side", 128, 72, 32, 40, 0, 1},
    {"stacked", 64, 40, 64, 0, 32, 1},
    {"too_large_for_one", 48, 32, 32, 0, 0, 2},
};

class SharedPagesLayout : public SharedPages, public ::testing::WithParamInterface<Layout> {};

TEST_P(SharedPagesLayout, FramesOfBothPagesAreDrawnFromWhereTheirPageLies) {
    const Layout& c = GetParam();
    renderer_.setMaxTextureSide(c.maxSide);
    writeGroupedAtlases();
    LogLines log;
    auto a = Sprite::create("a.png");
    auto b = Sprite::create("b.png");
    EXPECT_EQ(renderer_.liveTextureCount(), c.textures);
    EXPECT_EQ(a->texture() == b->texture(), c.textures == 1);
    EXPECT_EQ(renderer_.textureSize(b->texture()->id()), (Size{float(c.width), float(c.height)}));
    EXPECT_EQ(b->contentSize(), (Size{8, 4}));

    const float w = float(c.width), h = float(c.height);
    std::array<float, 4> expected{(c.bLeft + 4) / w, (c.bTop + 9) / h, (c.bLeft + 12) / w, (c.bTop + 5) / h};
    std::array<float, 4> got = corners("b.png");
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got[i], expected[i]) << i;
    // Page one always lies at the top-left, whatever shares its texture.
    const float wa = float(renderer_.textureSize(a->texture()->id()).width);
    const float ha = float(renderer_.textureSize(a->texture()->id()).height);
    EXPECT_FLOAT_EQ(corners("a.png")[0], 2 / wa);
    EXPECT_FLOAT_EQ(corners("a.png")[3], 3 / ha);
    EXPECT_EQ(log.mentioning("do not fit one texture"), c.textures == 1 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Devices, SharedPagesLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& p) { return std::string(p.param.name); });

// A group is only a hint: where it cannot be kept, each page still loads on its own.
struct BrokenGroup {
    const char* name;
    const char* index;
    bool removeTwo;         // page two's picture is missing
    bool shared;            // a.png and b.png come from one texture
    const char* bTexture;   // the texture b.png is drawn from
};

const BrokenGroup kBrokenGroups[] = {
    {"plus_on_the_first_line", "+ one.plist\n+ two.plist\n", false, true, "one.png + two.png"},
    {"nothing_joined", "one.plist\ntwo.plist\n", false, false, "two.png"},
    {"a_page_missing", "one.plist\n+ two.plist\n", true, false, "b.png"},
    {"a_missing_atlas_between", "one.plist\n+ gone.plist\n+ two.plist\n", false, true, "one.png + two.png"},
};

class SharedPagesBroken : public SharedPages, public ::testing::WithParamInterface<BrokenGroup> {};

TEST_P(SharedPagesBroken, EachPageStillLoads) {
    const BrokenGroup& c = GetParam();
    writeGroupedAtlases(c.index);
    writePicture("b.png", 8, 4);  // the loose picture, for when page two is gone
    if (c.removeTwo) std::filesystem::remove(dir_ / "two.png");
    auto a = Sprite::create("a.png");
    auto b = Sprite::create("b.png");
    ASSERT_TRUE(a->texture() && b->texture());
    EXPECT_EQ(a->texture() == b->texture(), c.shared);
    EXPECT_EQ(b->texture()->name(), c.bTexture);
    EXPECT_EQ(a->contentSize(), (Size{10, 6}));
    EXPECT_EQ(b->contentSize(), (Size{8, 4}));
}

INSTANTIATE_TEST_SUITE_P(Indexes, SharedPagesBroken, ::testing::ValuesIn(kBrokenGroups),
                         [](const auto& p) { return std::string(p.param.name); });

// The header alone gives the size; anything that is not a whole PNG header gives none.
TEST(PngSize, ReadsTheHeaderAndRefusesWhatIsNoPng) {
    Image image{5, 3, std::vector<std::uint8_t>(5 * 3 * 4, 9)};
    std::vector<std::uint8_t> png = encodePng(image, PngChannels::Rgba).bytes;
    ImageSize whole = pngSize(png);
    EXPECT_EQ(whole.width, 5);
    EXPECT_EQ(whole.height, 3);
    const std::vector<std::uint8_t> notPng[] = {
        {},
        std::vector<std::uint8_t>(png.begin(), png.begin() + 8),   // the signature alone
        std::vector<std::uint8_t>(png.begin(), png.begin() + 20),  // cut inside the header
        std::vector<std::uint8_t>(64, 0x42),
    };
    for (const auto& bytes : notPng) {
        ImageSize size = pngSize(bytes);
        EXPECT_EQ(size.width, 0) << bytes.size() << " bytes";
        EXPECT_EQ(size.height, 0) << bytes.size() << " bytes";
    }
}

}  // namespace
