// A still scene allocates nothing a frame: actions, timers, updates, drawing and the
// renderer's queue all reuse what they had. Each of the game's three scenes, once its
// entrance is over, on the null renderer and on GLES 2, counted over 100 frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "game/BrideApplication.h"
#include "game/DressUpScene.h"
#include "game/GameState.h"
#include "game/HelloWorld.h"
#include "game/Select_Charactor.h"
#include "apps/runner/GameHost.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/alloc/CountingAllocator.h"

namespace {

struct StillScene {
    const char* name;
    const char* layerClass;
    std::unique_ptr<engine::Scene> (*make)();  // null: the title the game launches with
    double settleSeconds;                       // the entrance, and the first frames' growth
    bool gpu;
};

std::string caseName(const ::testing::TestParamInfo<StillScene>& info) { return info.param.name; }

void PrintTo(const StillScene& c, std::ostream* os) { *os << c.name; }

std::string runningClass(headless::HeadlessHost& host) {
    engine::Scene* scene = host.director().runningScene();
    if (!scene || scene->children().empty()) return {};
    auto* layer = dynamic_cast<engine::Layer*>(scene->children().front().get());
    return layer ? layer->className() : std::string();
}

class FrameAllocations : public ::testing::TestWithParam<StillScene> {};

}  // namespace

TEST_P(FrameAllocations, AreNoneOverAHundredFramesOfAStillScene) {
    const StillScene& c = GetParam();
    game::resetGameState();
    // Whole frames: redrawn in damaged boxes, each box's pass uploads the batch again, and
    // the software GL driver then allocates on some frames (the frame path itself does not).
    headless::HeadlessHost host(runner::gameHostOptions({.width = 1080, .height = 1920, .gpu = c.gpu, .damageOnly = false}));
    host.launch(bride_entry_hook);
    if (c.gpu && !host.error().empty()) GTEST_SKIP() << "no GL on this machine: " << host.error();
    if (c.make) host.director().replaceScene(c.make(), 0);
    host.advance(c.settleSeconds);
    ASSERT_EQ(runningClass(host), c.layerClass);

    std::uint64_t drawsBefore = host.engine().renderer().drawCallCount();
    std::size_t allocations = 0;
    {
        alloc_count::Scope counting;
        host.step(100);
        allocations = counting.allocations();
    }
    EXPECT_EQ(allocations, 0u);
    // Not a scene that does nothing: every frame drew.
    EXPECT_GE(host.engine().renderer().drawCallCount() - drawsBefore, 100u);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FrameAllocations,
    ::testing::Values(StillScene{"TitleNullRenderer", "HelloWorld", nullptr, 1.0, false},
                      StillScene{"TitleGles2", "HelloWorld", nullptr, 1.0, true},
                      StillScene{"SelectionNullRenderer", "Select_Charactor", &Select_Charactor::createScene, 3.0, false},
                      StillScene{"SelectionGles2", "Select_Charactor", &Select_Charactor::createScene, 3.0, true},
                      StillScene{"StudioNullRenderer", "DressUpScene", &DressUpScene::createScene, 1.0, false},
                      StillScene{"StudioGles2", "DressUpScene", &DressUpScene::createScene, 1.0, true}),
    caseName);
