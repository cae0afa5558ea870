// A lost GL context on the null renderer: the restore writes every live texture again from
// its source, exactly as its first load did (loose files, pages sharing a texture, pictures
// made from bytes, ones the cache let go of but sprites still show, ones made while there
// was no context), leaves dead ones dead, keeps every id, and the frames meanwhile step
// the game and draw nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/action/Action.h"
#include "engine/director/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/LogLines.h"
#include "tests/engine/NullEngineTest.h"

using namespace engine;

namespace {

class ContextLoss : public NullEngineTest {
protected:
    ContextLoss() : NullEngineTest("context-loss") {}

    void SetUp() override {
        NullEngineTest::SetUp();
        // Two atlases whose pages share one texture (one write for each page), and a loose picture.
        writeTwoPagesSharingATexture();
        writePicture("loose.png", 16, 40, 30);
        scene_ = std::make_unique<Scene>();
        scene = scene_.get();
    }

    // The reference is taken before the sprite is moved into the scene. The sprite itself stays
    // where it is, so the reference holds for as long as the scene keeps it.
    Sprite& add(const std::string& picture) {
        auto sprite = Sprite::create(picture);
        Sprite& s = *sprite;
        scene->addChild(std::move(sprite));
        return s;
    }
    // Once per test: scene_ is empty afterwards.
    void run() { engine_->director().runWithScene(std::move(scene_)); }
    // An empty string means the restore succeeded. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    void loseAndRestore() {
        engine_->contextLost();
        ASSERT_EQ(engine_->contextRestored(0), "");
    }

    std::unique_ptr<Scene> scene_;
    Scene* scene = nullptr;
};

TEST_F(ContextLoss, EveryLiveTextureIsWrittenAgainAsAtFirstWithItsIdKept) {
    Sprite& loose = add("loose.png");
    Sprite& onA = add("on_a.png");
    Sprite& onB = add("on_b.png");
    // The handle kept here is what holds this texture alive, as no sprite shows it.
    auto fromBytes = engine_->textures().fromPngBytes("fx.plist#textureImageData", writePicture("unused.png", 8, 40));
    // Let go of by the cache but still on screen; and one nobody holds any more.
    engine_->textures().removeAll();
    // Loads the picture and drops the handle at once, so the cache is its last holder and the next
    // removeAll() kills it.
    engine_->textures().get("unused.png").reset();
    engine_->textures().removeAll();
    run();
    ASSERT_TRUE(loose.texture() && onA.texture() && fromBytes);
    EXPECT_EQ(onA.texture(), onB.texture()) << "the two pages share one texture";
    std::map<TextureId, int> firstLoad;
    // Counted rather than taken as one, because the shared texture gets a write for each of its
    // pages.
    for (TextureId id : {loose.texture()->id(), onA.texture()->id(), fromBytes->id()})
        firstLoad[id] = renderer_.writesSinceContext(id);
    const std::size_t live = renderer_.liveTextureCount();
    const TextureId looseId = loose.texture()->id();

    engine_->contextLost();
    EXPECT_EQ(engine_->contextRestored(0), "");

    EXPECT_EQ(renderer_.liveTextureCount(), live) << "a dead texture came back, or a live one went";
    for (const auto& [id, writes] : firstLoad) {
        // Without this, a texture never written would pass the next check as 0 == 0.
        EXPECT_GT(writes, 0) << id;
        // The count starts again with each context, so equal numbers mean one full rewrite, with
        // no page missed or written twice.
        EXPECT_EQ(renderer_.writesSinceContext(id), writes) << "texture " << id << " not written as at first";
    }
    EXPECT_EQ(loose.texture()->id(), looseId);
}

TEST_F(ContextLoss, FramesWithoutAContextStepTheGameAndDrawNothing) {
    Sprite& loose = add("loose.png");
    loose.runAction(MoveTo::create(1.0f, {100, 0}));
    run();
    engine_->director().tick(1.0f / 60);
    // Shows that the scene does draw, so the empty list after the loss is due to the loss.
    ASSERT_FALSE(renderer_.quads().empty());

    engine_->contextLost();
    // With the tick above this makes 30 frames, half a second of the one second move to x = 100,
    // hence 50. A single skipped frame would be off by about 1.67, more than the tolerance.
    for (int i = 0; i < 29; ++i) engine_->director().tick(1.0f / 60);
    EXPECT_TRUE(renderer_.quads().empty());
    EXPECT_EQ(engine_->director().frame(), 30u);
    EXPECT_NEAR(loose.position().x, 50.0f, 1.0f) << "the move stopped while the context was gone";
    EXPECT_TRUE(renderer_.readPixels(0, 0, 4, 4).empty());

    ASSERT_EQ(engine_->contextRestored(0), "");
    engine_->director().tick(1.0f / 60);
    EXPECT_FALSE(renderer_.quads().empty());
}

TEST_F(ContextLoss, APictureLoadedWithoutAContextIsFilledByTheRestore) {
    run();
    engine_->contextLost();
    Sprite& late = add("loose.png");  // a scene built while the surface is gone
    // The sprite gets its texture and id at once; only the pixels have to wait for the restore.
    ASSERT_TRUE(late.texture());
    EXPECT_EQ(renderer_.writesSinceContext(late.texture()->id()), 0);
    ASSERT_EQ(engine_->contextRestored(0), "");
    EXPECT_GT(renderer_.writesSinceContext(late.texture()->id()), 0);
}

TEST_F(ContextLoss, ASourceGoneSinceIsLoggedOnceAndTheOthersComeBack) {
    Sprite& loose = add("loose.png");
    Sprite& onA = add("on_a.png");
    run();
    // Removed after its first load, so only the restore finds it gone.
    std::filesystem::remove(dir_ / "loose.png");
    LogLines log;
    loseAndRestore();
    // The second round shows that the missing file is not logged again. Both restores still have
    // to return an empty string: one lost source does not fail the whole.
    loseAndRestore();
    EXPECT_EQ(log.mentioning("picture \"loose.png\" not reloaded"), 1u);
    EXPECT_EQ(renderer_.writesSinceContext(loose.texture()->id()), 0);
    EXPECT_GT(renderer_.writesSinceContext(onA.texture()->id()), 0);
}

TEST_F(ContextLoss, ARenderTargetsPictureIsLostUntilItIsDrawnAgain) {
    add("loose.png");
    run();
    // A target has no file or bytes to be read from again; only drawing into it can bring its
    // picture back.
    auto target = RenderTexture::create(renderer_, 8, 8);
    ASSERT_TRUE(target);
    target->begin();
    target->draw(*engine_->director().runningScene());
    target->end();
    EXPECT_FALSE(target->contentsLost());

    engine_->contextLost();
    EXPECT_TRUE(target->contentsLost());
    target->begin();  // drawing with no context leaves nothing
    target->end();
    ASSERT_EQ(engine_->contextRestored(0), "");
    // The new context alone is not enough, nor was the begin and end without one: the target stays
    // lost until it is drawn with a context.
    EXPECT_TRUE(target->contentsLost());
    EXPECT_TRUE(target->readUpright().empty());
    std::string path = (dir_ / "shot.png").string();
    // savePng returns the reason for a failure, and an empty string once the file is written, as
    // at the end of this test.
    EXPECT_NE(target->savePng(path, PngChannels::Rgb), "");
    EXPECT_FALSE(std::filesystem::exists(path)) << "a lost picture was written";

    target->begin();
    target->draw(*engine_->director().runningScene());
    target->end();
    EXPECT_FALSE(target->contentsLost());
    EXPECT_EQ(target->savePng(path, PngChannels::Rgb), "");
}

}  // namespace
