// The character selection on the headless host (null renderer), entered the way a player
// does: launch, then play on the title. Times are counted from when the selection started
// running (the start of the title's fade), like the scene's own timers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "apps/runner/GameHost.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/game/DesignTap.h"

namespace selection {

struct Placement {
    float x, y;      // layer points
    float sx, sy;    // scale
};

// Owns a whole game run: the constructor leaves it one frame into the selection, and the tests
// then move time with at(), act with the taps and read the results from the layer and the host's
// records.
class Selection {
public:
    // The default asset root is appended only when roots are given, and after them; an empty list
    // is passed on as it is.
    explicit Selection(int w = 1080, int h = 1920, int music = 1, std::vector<std::string> roots = {}) {
        // The game state is global and outlives a test, so it is reset first; MUSIC is set
        // afterwards so that the reset cannot undo it.
        game::resetGameState();
        MUSIC = music;
        if (!roots.empty()) roots.push_back(headless::defaultAssetRoot());
        host = std::make_unique<headless::HeadlessHost>(
            runner::gameHostOptions({.width = w, .height = h, .gpu = false, .assetRoots = roots}));
        host->launch(bride_entry_hook);
        host->step(1);
        widthRatio = host->director().visibleSize().width / 768;
        // Read before the tap on the play button, so the frame that tap takes already counts as
        // the selection's time.
        start_ = host->director().time();
        testing_support::tapDesign(*host, 500 * widthRatio, 300);  // the title's play button
        // Drops what the launch and the title recorded, so the lists below start empty for the
        // selection.
        forgetRecords();
    }

    // Null if the running scene's first child is not a Layer; runningClass() allows for that,
    // while node() and members() need a layer.
    engine::Layer* layer() const {
        return dynamic_cast<engine::Layer*>(host->director().runningScene()->children().front().get());
    }
    std::string runningClass() const { return layer() ? layer()->className() : ""; }
    engine::Node* node(const std::string& name) const { return layer()->findChild(name); }

    double now() const { return host->director().time() - start_; }
    // Advance to `seconds` after the selection started.
    void at(double seconds) {
        // Counted from the present time, so rounding does not add up over calls: from frame 1,
        // at(0.5) steps 29 frames. A moment already passed steps none.
        long frames = std::lround((seconds - now()) * 60.0);
        if (frames > 0) host->step(static_cast<int>(frames));
    }

    // A design point of the carousel, in layer points.
    engine::Vec2 design(double x, double y) const {
        return {static_cast<float>(x * widthRatio), static_cast<float>(y)};
    }
    engine::Vec2 centreSlot() const { return design(384, 480); }
    engine::Vec2 leftSlot() const { return design(130, 480); }
    engine::Vec2 rightSlot() const { return design(640, 480); }
    void tap(engine::Vec2 p) { testing_support::tapDesign(*host, p.x, p.y); }
    // Aims at where the button is now, so it also hits while the button is sliding in.
    void tapNext() { tap(node("nextButton")->position()); }

    std::map<std::string, std::int64_t> members() const {
        std::map<std::string, std::int64_t> out;
        for (auto& [name, value] : layer()->dumpMembers()) out[name] = value;
        return out;
    }
    // Always in the order bride1, bride2, bride3, whatever their seats. A name absent from the
    // dump reads as 0.
    std::vector<int> flags() const {
        auto m = members();
        return {static_cast<int>(m["bride1Selectable"]), static_cast<int>(m["bride2Selectable"]),
                static_cast<int>(m["bride3Selectable"])};
    }
    int turnCount() const { return static_cast<int>(members()["turnCount"]); }

    // Effects since the last forgetRecords(), in the order recorded; other audio requests are left
    // out.
    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (auto& a : host->records().audio)
            if (a.request.op == engine::AudioRequest::Op::PlayEffect) files.push_back(a.request.file);
        return files;
    }
    std::vector<std::string> hostCalls() const {
        std::vector<std::string> calls;
        for (auto& c : host->records().hostCalls) calls.push_back(c.call);
        return calls;
    }
    std::vector<std::string> touchEndLines() const {
        std::vector<std::string> lines;
        for (auto& l : host->records().log)
            if (l.rfind("x==>", 0) == 0) lines.push_back(l);
        return lines;
    }
    void forgetRecords() {
        host->records().audio.clear();
        host->records().hostCalls.clear();
        host->records().log.clear();
    }

    std::unique_ptr<headless::HeadlessHost> host;
    float widthRatio = 0;

private:
    double start_ = 0;
};

// Allows only float rounding, so a bride even slightly into her bob fails; use it at moments when
// the node is exactly on its point.
inline void expectAt(const engine::Node* n, engine::Vec2 p, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FLOAT_EQ(n->position().x, p.x);
    EXPECT_FLOAT_EQ(n->position().y, p.y);
}

}  // namespace selection
