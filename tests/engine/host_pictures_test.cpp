// A host's own picture decoder (HostPictures) on the null renderer: what the host has it
// writes into the texture itself, at each page's place in a shared texture too, and no file
// is read for it; what it has not or fails to write the cache decodes from the file; after a
// lost context the host writes its pictures again; what the host is still decoding gets a
// blank texture at once and is written when the host says it has settled (through
// bindForHostWrite, which the still-frame filter counts as a change).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/gfx/HostPictures.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/LogLines.h"
#include "tests/engine/NullEngineTest.h"

using namespace engine;

namespace {

// Stands in for the host's decoder with plain containers that a test fills in. A picture is
// offered when it is in `sizes`; `decoding` and `failing` then decide what a write returns. An
// empty string means written, any other text is the reason it was not.
class FakeHostPictures final : public HostPictures {
public:
    std::optional<ImageSize> size(const std::string& picture) override {
        auto found = sizes.find(picture);
        if (found == sizes.end()) return std::nullopt;
        return found->second;
    }
    // True for a name the fake has never heard of as well: only size() tells whether the host has
    // a picture.
    bool ready(const std::string& picture) override { return decoding.count(picture) == 0; }
    // Refusals return before the record is made, so `writes` holds successful writes only, in call
    // order. A picture in both sets reports that it was still decoding, as that is checked first.
    std::string write(const std::string& picture, int x, int y) override {
        if (decoding.count(picture)) return "written before it was decoded";
        if (failing.count(picture)) return "the decoder gave up";
        writes.emplace_back(picture, x, y);
        return {};
    }

    std::map<std::string, ImageSize> sizes;
    std::set<std::string> failing;
    std::set<std::string> decoding;  // offered by size, not ready yet
    // Picture name, then the x and y in the texture at which it was asked to go.
    std::vector<std::tuple<std::string, int, int>> writes;
};

class HostPicturesTest : public NullEngineTest {
protected:
    HostPicturesTest() : NullEngineTest("host-pictures") {}

    // The base SetUp has to come first, since engine_ is used right after it. The texture cache
    // gets the address of `host`, so tests that start over assign a new value to that member
    // rather than replace the object.
    void SetUp() override {
        NullEngineTest::SetUp();
        engine_->textures().setHostPictures(&host);
        writeTwoPagesSharingATexture();
    }

    FakeHostPictures host;
    using Writes = std::vector<std::tuple<std::string, int, int>>;
};

TEST_F(HostPicturesTest, APictureTheHostHasIsWrittenByTheHostAndNoFileIsRead) {
    host.sizes["only_in_the_browser.png"] = {24, 16};  // no such file in the assets
    std::shared_ptr<Texture> texture = engine_->textures().get("only_in_the_browser.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 24);
    EXPECT_EQ(texture->height(), 16);
    EXPECT_EQ(host.writes, (Writes{{"only_in_the_browser.png", 0, 0}}));
    EXPECT_EQ(renderer_.writesSinceContext(texture->id()), 1);
    EXPECT_EQ(engine_->textures().get("only_in_the_browser.png"), texture) << "written once, then cached";
    EXPECT_EQ(host.writes.size(), 1u);
}

// The two pages are 32 wide and lie side by side in one texture 64 wide, so page_b.png belongs at
// x = 32 whoever writes it.
TEST_F(HostPicturesTest, PagesOfAGroupAreWrittenAtTheirPlacesInTheSharedTexture) {
    struct Case {
        const char* name;
        std::set<std::string> hostHas;
        Writes hostWrites;
    };
    const Case cases[] = {
        {"both by the host", {"page_a.png", "page_b.png"}, {{"page_a.png", 0, 0}, {"page_b.png", 32, 0}}},
        {"one by the host, one decoded here", {"page_b.png"}, {{"page_b.png", 32, 0}}},
        {"none by the host", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty cache, so the fixture is taken down and set up again by hand.
        // The fake is reset in between, and the last case is left for gtest's own TearDown.
        NullEngineTest::TearDown();
        host = FakeHostPictures{};
        SetUp();
        for (const std::string& page : c.hostHas) host.sizes[page] = {32, 40};
        SpriteFrame a = engine_->textures().frame("on_a.png");
        SpriteFrame b = engine_->textures().frame("on_b.png");
        ASSERT_TRUE(a.texture && b.texture);
        EXPECT_EQ(a.texture, b.texture);
        EXPECT_EQ(a.texture->width(), 64);
        EXPECT_EQ(host.writes, c.hostWrites);
        // Counts host writes and decoded ones together: two pages need at least two, even in the
        // case where the host's own list is empty.
        EXPECT_GE(renderer_.writesSinceContext(a.texture->id()), 2) << "a page was not written";
    }
}

TEST_F(HostPicturesTest, WhatTheHostFailsToWriteIsDecodedFromItsFile) {
    writePicture("refused.png", 12, 40, 50);
    // The size is still offered, so the failure comes at the write and not at the question whether
    // the host has the picture.
    host.sizes["refused.png"] = {12, 40};
    host.failing.insert("refused.png");
    LogLines log;
    std::shared_ptr<Texture> texture = engine_->textures().get("refused.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 12);
    EXPECT_TRUE(host.writes.empty());
    EXPECT_EQ(log.mentioning("picture \"refused.png\" not written by the host (the decoder gave up)"), 1u);
    EXPECT_GT(renderer_.writesSinceContext(texture->id()), 0) << "the file's texels were not written";
}

TEST_F(HostPicturesTest, TheRestoreAfterALostContextHasTheHostWriteItsPicturesAgain) {
    host.sizes["page_a.png"] = {32, 40};
    host.sizes["page_b.png"] = {32, 40};
    host.sizes["alone.png"] = {8, 8};
    auto onPages = Sprite::create("on_a.png");
    std::shared_ptr<Texture> alone = engine_->textures().get("alone.png");
    ASSERT_TRUE(onPages->texture() && alone);
    // Drops the writes of the first load, so that what is compared below comes from the restore
    // alone.
    host.writes.clear();

    engine_->contextLost();
    host.sizes["late.png"] = {4, 4};
    std::shared_ptr<Texture> late = engine_->textures().get("late.png");  // made while the context is gone
    ASSERT_TRUE(late);
    EXPECT_TRUE(host.writes.empty()) << "written with no context to write to";
    ASSERT_EQ(engine_->contextRestored(0), "");

    // A set, because the order of rewriting does not matter. It would also hide repeats, hence the
    // size check after it: page_a.png written twice would give five writes against four entries.
    std::set<std::tuple<std::string, int, int>> rewritten(host.writes.begin(), host.writes.end());
    EXPECT_EQ(rewritten, (std::set<std::tuple<std::string, int, int>>{
                             {"page_a.png", 0, 0}, {"page_b.png", 32, 0}, {"alone.png", 0, 0}, {"late.png", 0, 0}}));
    EXPECT_EQ(host.writes.size(), rewritten.size()) << "a picture was written twice";
    EXPECT_EQ(renderer_.writesSinceContext(alone->id()), 1);
    EXPECT_EQ(renderer_.writesSinceContext(late->id()), 1);
}

TEST_F(HostPicturesTest, APictureStillDecodingIsWrittenWhenItSettles) {
    struct Case {
        const char* name;
        const char* picture;       // what the game asks for
        bool decodedInTheEnd;      // else the host gives up and the file is decoded here
        Writes hostWrites;         // once settled
    };
    const Case cases[] = {
        {"a picture of its own", "alone.png", true, {{"alone.png", 0, 0}}},
        {"the second page of a shared texture", "on_b.png", true, {{"page_b.png", 32, 0}}},
        {"given up on: decoded from its file", "alone.png", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NullEngineTest::TearDown();
        host = FakeHostPictures{};
        SetUp();
        writePicture("alone.png", 8, 8, 30);
        host.sizes = {{"alone.png", {8, 8}}, {"page_a.png", {32, 40}}, {"page_b.png", {32, 40}}};
        // page_a.png is left ready on purpose: its half of the shared texture may be written at
        // once while page_b.png is still awaited.
        host.decoding = {"alone.png", "page_b.png"};
        SpriteFrame frame = engine_->textures().frame(c.picture);
        ASSERT_TRUE(frame.texture) << "no texture while the host decodes";
        // The host settles pictures, not frames: on_b.png is a frame on page_b.png, so that page
        // is the name to wait for. The std::string makes this a comparison of text and not of
        // pointers.
        const std::string waitingFor = c.picture == std::string("alone.png") ? "alone.png" : "page_b.png";
        // Leaves out page_a.png, whose early write is allowed and would fail the check for an
        // empty list.
        std::erase_if(host.writes, [&](const auto& w) { return std::get<0>(w) != waitingFor; });
        EXPECT_TRUE(host.writes.empty()) << "written before it was decoded";
        // Taken as a baseline because the texture may already have been written to, by its other
        // page for one.
        int writesBefore = renderer_.writesSinceContext(frame.texture->id());

        EXPECT_EQ(engine_->textures().hostPictureSettled("page_a.png"), 0u) << "nothing waits for another picture";
        host.decoding.erase(waitingFor);
        // With its size gone the host no longer offers the picture. The fake's write() does not
        // look at `sizes`, so a mistaken call would still be recorded and fail the comparison with
        // the empty list.
        if (!c.decodedInTheEnd) host.sizes.erase(waitingFor);
        // One is expected in the given-up case too: the count covers a texture filled from the
        // file, not just one the host wrote.
        EXPECT_EQ(engine_->textures().hostPictureSettled(waitingFor), 1u);
        std::erase_if(host.writes, [&](const auto& w) { return std::get<0>(w) != waitingFor; });
        EXPECT_EQ(host.writes, c.hostWrites);
        EXPECT_GT(renderer_.writesSinceContext(frame.texture->id()), writesBefore) << "its texels were not written";
        EXPECT_EQ(engine_->textures().hostPictureSettled(waitingFor), 0u) << "written twice";
    }
}

TEST_F(HostPicturesTest, ATextureLetGoOfBeforeItsPictureSettlesIsNotWritten) {
    host.sizes["alone.png"] = {8, 8};
    host.decoding = {"alone.png"};
    { std::shared_ptr<Texture> texture = engine_->textures().get("alone.png"); }
    // The inner scope above ended the test's own hold on the texture; this makes the cache let go
    // as well.
    engine_->textures().removeAll();
    // From here the fake would accept a write, so the empty list below shows that none was tried,
    // not that one was refused.
    host.decoding.clear();
    EXPECT_EQ(engine_->textures().hostPictureSettled("alone.png"), 0u);
    EXPECT_TRUE(host.writes.empty());
}

TEST_F(HostPicturesTest, APictureSettlingWhileTheContextIsGoneIsWrittenByTheRestore) {
    host.sizes["alone.png"] = {8, 8};
    host.decoding = {"alone.png"};
    std::shared_ptr<Texture> texture = engine_->textures().get("alone.png");
    ASSERT_TRUE(texture);
    engine_->contextLost();
    host.decoding.clear();
    // Nothing can be written without a context, so settling reports zero, and the picture must
    // still reach the texture through the restore, exactly once.
    EXPECT_EQ(engine_->textures().hostPictureSettled("alone.png"), 0u);
    EXPECT_TRUE(host.writes.empty());
    ASSERT_EQ(engine_->contextRestored(0), "");
    EXPECT_EQ(host.writes, (Writes{{"alone.png", 0, 0}}));
}

}  // namespace
