// A studio on the headless host for the studio tests: launched, then the studio shown at
// once (no fade), with helpers to tap nodes by member name and read what was recorded.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/scene/Scene.h"
#include "game/BrideApplication.h"
#include "game/DressUpScene.h"
#include "game/GameState.h"
#include "apps/runner/GameHost.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/game/DesignTap.h"

namespace studio_test {

struct StudioOptions {
    int width = 1080, height = 1920;
    bool gpu = false;
    std::string writableDir;              // empty = the host's temp folder
    std::function<void()> setGlobals;     // runs after the game state is reset, before launch
};

class Studio {
public:
    explicit Studio(StudioOptions options = {}) {
        game::resetGameState();
        if (options.setGlobals) options.setGlobals();
        host = std::make_unique<headless::HeadlessHost>(runner::gameHostOptions({
            .width = options.width, .height = options.height, .gpu = options.gpu, .writableDir = options.writableDir}));
        host->launch(bride_entry_hook);
        host->step(1);
        enter();
    }

    // Replaces whatever runs by a new studio, without a fade, and forgets the records.
    void enter() {
        host->director().replaceScene(DressUpScene::createScene(), 0);
        host->step(1);
        forget();
    }

    DressUpScene* layer() const {
        return dynamic_cast<DressUpScene*>(host->director().runningScene()->children().front().get());
    }
    // The layer's child named `member`, or the tool menu's item of that name.
    engine::Node* node(const std::string& member) const {
        DressUpScene* l = layer();
        if (engine::Node* n = l->findChild(member)) return n;
        engine::Node* menu = l->findChild("toolMenu");
        return menu ? menu->findChild(member) : nullptr;
    }
    std::int64_t member(const std::string& name) const {
        for (const auto& [key, value] : layer()->dumpMembers())
            if (key == name) return value;
        ADD_FAILURE() << "no member " << name;
        return -1;
    }

    // A tap on the centre of a node, wherever it stands (layer coordinates are world ones).
    void tap(const std::string& member) {
        engine::Node* n = node(member);
        ASSERT_NE(n, nullptr) << member;
        engine::Vec2 centre = n->parent()->nodeToWorld().apply(n->position());
        testing_support::tapDesign(*host, centre.x, centre.y);
    }
    void tapPoint(float x, float y) { testing_support::tapDesign(*host, x, y); }

    // Records since the last forget().
    void forget() {
        audioSeen_ = host->records().audio.size();
        hostSeen_ = host->records().hostCalls.size();
        logSeen_ = host->records().log.size();
    }
    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (std::size_t i = audioSeen_; i < host->records().audio.size(); ++i) {
            const engine::AudioRequest& r = host->records().audio[i].request;
            if (r.op == engine::AudioRequest::Op::PlayEffect) files.push_back(r.file);
        }
        return files;
    }
    // Every audio request as "op file value", for order checks.
    std::vector<std::string> audio() const {
        std::vector<std::string> lines;
        for (std::size_t i = audioSeen_; i < host->records().audio.size(); ++i) {
            const engine::AudioRequest& r = host->records().audio[i].request;
            std::string line = engine::audioOpName(r.op);
            if (!r.file.empty()) line += " " + r.file;
            if (r.op == engine::AudioRequest::Op::SetEffectsVolume) {
                char value[32];
                std::snprintf(value, sizeof value, " %g", static_cast<double>(r.value));
                line += value;
            }
            lines.push_back(line);
        }
        return lines;
    }
    std::vector<std::string> hostCalls() const {
        std::vector<std::string> calls;
        for (std::size_t i = hostSeen_; i < host->records().hostCalls.size(); ++i)
            calls.push_back(host->records().hostCalls[i].call);
        return calls;
    }
    std::vector<std::string> logLines() const {
        return {host->records().log.begin() + static_cast<std::ptrdiff_t>(logSeen_), host->records().log.end()};
    }

    std::unique_ptr<headless::HeadlessHost> host;

private:
    std::size_t audioSeen_ = 0, hostSeen_ = 0, logSeen_ = 0;
};

}  // namespace studio_test
