// What one engine's run leaves in process-wide state must not reach the next engine made in
// the same process: a test after another, or a host made anew.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/director/Engine.h"
#include "engine/gfx/null/NullRenderer.h"
#include "engine/host/TableHostBridge.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

// Gathers debug lines for as long as it lives. It registers itself by address, so the destructor
// must take it off the log again, or the log would keep a pointer to a dead sink.
struct Lines final : engine::LogSink {
    Lines() { engine::addLogSink(this); }
    ~Lines() override { engine::removeLogSink(this); }
    void debugLine(std::string_view line) override { debug.emplace_back(line); }
    void systemLine(std::string_view, std::string_view) override {}
    std::vector<std::string> debug;
};

// Member order matters: the engine is made last, from the three members above it, and so is
// destroyed first, while they still exist.
struct OneRun {
    engine::NullRenderer renderer;
    engine::NullAudioDevice audio;
    engine::TableHostBridge bridge{"test/Host"};
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(renderer, audio, bridge);
};

}  // namespace

TEST(ProcessState, ANewEngineReportsAMissingPictureAgainAndCountsArrivalsAfresh) {
    Lines lines;
    std::uint64_t firstArrival = 0;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("engine " + std::to_string(run + 1));
        OneRun engine;
        // Cleared once the engine is up, so that only lines logged from here on are counted.
        lines.debug.clear();
        engine::Node root;
        engine::Sprite* first = root.addChild(engine::Sprite::create("no-such-picture.png"));
        engine::Sprite* again = root.addChild(engine::Sprite::create("no-such-picture.png"));
        EXPECT_EQ(lines.debug.size(), 1u) << "once per engine, not once per process";
        if (run == 0) firstArrival = first->arrival();
        // In the first run this compares the value with itself. In the second it shows that the
        // new engine's numbering began at the same point.
        EXPECT_EQ(first->arrival(), firstArrival);
        EXPECT_LT(first->arrival(), again->arrival());
    }
}
