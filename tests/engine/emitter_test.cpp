// The particle emitter node: emission over its life as the director runs it, the quads it
// draws, its seeds, and files that cannot be used.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/LogLines.h"
#include "tests/engine/NullEngineTest.h"
#include "engine/base/Log.h"
#include "engine/debug/SceneDump.h"
#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "engine/gfx/null/NullRenderer.h"
#include "engine/host/TableHostBridge.h"
#include "engine/image/Image.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// A plist from key -> value element, e.g. {"duration", "<real>1</real>"}.
using Keys = std::map<std::string, std::string>;

std::string plist(const Keys& keys) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : keys) text += "<key>" + key + "</key>" + value + "\n";
    return text + "</dict>\n</plist>\n";
}

std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }

// Ten particles a second for one second, each living exactly half a second, standing still.
Keys steadyBurst() {
    return {{"maxParticles", "<integer>100</integer>"},
            {"duration", real(1)},
            {"particleLifespan", real(0.5)},
            {"emissionRate", real(10)},
            {"emitterType", "<integer>0</integer>"},
            {"startParticleSize", real(10)},
            {"finishParticleSize", real(-1)},
            {"startColorRed", real(1)},
            {"startColorGreen", real(0)},
            {"startColorBlue", real(0)},
            {"startColorAlpha", real(0.5)},
            {"finishColorRed", real(1)},
            {"finishColorGreen", real(0)},
            {"finishColorBlue", real(0)},
            {"finishColorAlpha", real(0.5)},
            {"blendFuncSource", "<integer>770</integer>"},
            {"blendFuncDestination", "<integer>1</integer>"},
            {"textureFileName", "<string>dot.png</string>"}};
}

Keys without(Keys keys, const std::string& key) {
    keys.erase(key);
    return keys;
}

Keys with(Keys keys, const std::string& key, const std::string& value) {
    keys[key] = value;
    return keys;
}

// An engine on the null renderer, an asset folder of its own and one running scene.
class EmitterNode : public NullEngineTest {
protected:
    EmitterNode() : NullEngineTest("emitter-test") {}
    void SetUp() override {
        NullEngineTest::SetUp();
        dot_ = writePicture("dot.png", 8, 8, 255);
        writePicture("fx/dot.png", 8, 8, 255);
        auto scene = std::make_unique<Scene>();
        scene_ = scene.get();
        engine_->director().runWithScene(std::move(scene));
    }
    ParticleEmitter* add(const std::string& file, const Keys& keys, Vec2 at = {100, 200}) {
        writeFile(file, plist(keys));
        auto emitter = ParticleEmitter::create(file, 42);
        emitter->setPosition(at);
        return scene_->addChild(std::move(emitter), 0);
    }
    // Frames of 1/60 s; returns the quads the last frame submitted.
    std::size_t run(int frames) {
        for (int i = 0; i < frames; ++i) {
            renderer_.forgetQuads();
            engine_->director().tick(kFrame);
        }
        return renderer_.quads().size();
    }

    std::vector<std::uint8_t> dot_;
    Scene* scene_ = nullptr;
    LogLines log_;
};

}  // namespace

TEST_F(EmitterNode, CountFollowsItsLifeAndAFinishedEmitterDrawsNothing) {
    Keys keys = steadyBurst();
    writeFile("burst.plist", plist(keys));
    auto made = ParticleEmitter::create("burst.plist", 42);
    EXPECT_EQ(made->kind(), std::string("emitter"));
    EXPECT_EQ(made->picture(), "burst.plist");
    made->update(1.0f);  // not in the running scene yet: the clock has not started
    EXPECT_EQ(made->aliveCount(), 0u);
    ParticleEmitter* emitter = scene_->addChild(std::move(made), 0);

    // Births at 0.1, 0.2, ... 1.0 s; each lives 0.5 s. Frames stay clear of the exact
    // moments of birth and death.
    const std::pair<int, std::size_t> timeline[] = {{5, 0}, {15, 2}, {33, 5}, {57, 5}, {87, 1}, {93, 0}};
    int frame = 0;
    for (auto [at, alive] : timeline) {
        std::size_t quads = run(at - frame);
        frame = at;
        SCOPED_TRACE("frame " + std::to_string(at));
        EXPECT_EQ(emitter->aliveCount(), alive);
        EXPECT_EQ(quads, alive);
    }
    EXPECT_TRUE(emitter->isFinished());
    EXPECT_EQ(emitter->parent(), scene_);  // stays in the tree
    std::uint64_t calls = renderer_.drawCallCount();
    EXPECT_EQ(run(120), 0u);
    EXPECT_EQ(emitter->aliveCount(), 0u);
    EXPECT_EQ(renderer_.drawCallCount(), calls);  // nothing at all went to the renderer
}

// The scene dump from its node list on: frame and time move on, the nodes must not.
std::string dumpedNodes(const Director& director) {
    std::string dump = dumpScene(director, {});
    std::size_t nodes = dump.find("\"nodes\":");
    EXPECT_NE(nodes, std::string::npos) << dump;
    return nodes == std::string::npos ? dump : dump.substr(nodes);
}

std::size_t indexIn(const Node& parent, const Node* child) {
    const auto& kids = parent.children();
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == child) return i;
    return kids.size();
}

// A scene may pile up finished bursts: each must cost a node, not a pool of particles, and
// still be the same node in the same place.
TEST_F(EmitterNode, FinishedEmitterLetsGoOfItsParticlesAndKeepsItsPlace) {
    ParticleEmitter* burst = add("burst.plist", steadyBurst(), {100, 200});
    burst->setName("burst");
    ParticleEmitter* forever = add("forever.plist", with(steadyBurst(), "duration", real(-1)), {300, 400});
    forever->setName("forever");
    scene_->reorderChild(burst, 5);
    scene_->addChild(std::make_unique<Node>(), 5)->setName("after");

    run(33);  // both emitting, five particles each
    ASSERT_EQ(burst->aliveCount(), 5u);
    EXPECT_EQ(burst->capacity(), 100u);
    const std::string nodesWhileRunning = dumpedNodes(engine_->director());
    const std::size_t place = indexIn(*scene_, burst);

    run(60);  // the burst's last particle died at 1.5 s
    ASSERT_TRUE(burst->isFinished());
    EXPECT_EQ(burst->capacity(), 0u);
    EXPECT_EQ(burst->aliveCount(), 0u);
    EXPECT_TRUE(burst->particles().empty());
    EXPECT_TRUE(burst->isUsable());  // finished, not broken

    EXPECT_EQ(burst->parent(), scene_);
    EXPECT_EQ(indexIn(*scene_, burst), place);
    EXPECT_EQ(burst->zOrder(), 5);
    EXPECT_EQ(dumpedNodes(engine_->director()), nodesWhileRunning);

    // The emitter that runs on is untouched, and it alone draws.
    EXPECT_FALSE(forever->isFinished());
    EXPECT_EQ(forever->capacity(), 100u);
    EXPECT_EQ(run(1), forever->aliveCount());
    EXPECT_EQ(forever->aliveCount(), 5u);
    run(600);
    EXPECT_EQ(forever->capacity(), 100u);
    EXPECT_EQ(forever->aliveCount(), 5u);
}

TEST_F(EmitterNode, EachParticleIsOneQuadInOneBatchWithTheFilesColourAndBlend) {
    Keys keys = steadyBurst();
    keys["rotationStart"] = real(90);
    keys["rotationEnd"] = real(90);
    ParticleEmitter* emitter = add("spin.plist", keys, {100, 200});
    emitter->setScale(2.0f);
    emitter->setOpacity(128);
    run(32);
    std::uint64_t calls = renderer_.drawCallCount();
    ASSERT_EQ(run(1), 5u);
    EXPECT_EQ(renderer_.drawCallCount(), calls + 1);  // the whole emitter in one draw call

    const auto& q = renderer_.quads().front();
    EXPECT_EQ(q.blend, (BlendMode{770, 1}));
    // A 10-point square, scaled by 2, centred on the node; turned a quarter clockwise the
    // bottom-left corner of the picture lands top left.
    const QuadVertex& bl = q.quad.corner[0];
    EXPECT_NEAR(bl.x, 90, 1e-3);
    EXPECT_NEAR(bl.y, 210, 1e-3);
    for (const QuadVertex& v : q.quad.corner) {
        EXPECT_NEAR(std::abs(v.x - 100), 10, 1e-3);
        EXPECT_NEAR(std::abs(v.y - 200), 10, 1e-3);
        EXPECT_EQ(v.r, 255);
        EXPECT_EQ(v.g, 0);
        EXPECT_EQ(v.b, 0);
        EXPECT_EQ(v.a, 64);  // half alpha times half opacity
    }
    EXPECT_EQ(q.quad.corner[0].v, 1.0f);  // v = 0 is the picture's top row
    EXPECT_EQ(q.quad.corner[3].v, 0.0f);
}

TEST_F(EmitterNode, PictureIsFoundBesideThePlistOrTakenFromItsEmbeddedData) {
    ParticleEmitter* beside = add("fx/beside.plist", steadyBurst());
    EXPECT_TRUE(beside->isUsable());

    Keys embedded = steadyBurst();
    embedded["textureFileName"] = "<string>not-there.png</string>";
    embedded["textureImageData"] = "<string>" + base64(dot_) + "</string>";
    ParticleEmitter* inside = add("embedded.plist", embedded);
    EXPECT_TRUE(inside->isUsable());
    EXPECT_EQ(run(15), 4u);  // two particles each after a quarter second
    EXPECT_TRUE(log_.lines.empty()) << log_.lines.front();
}

TEST_F(EmitterNode, TheSameSeedGivesTheSameParticlesAndEmittersDifferFromEachOther) {
    Keys keys = steadyBurst();
    keys["sourcePositionVariancex"] = real(50);
    keys["sourcePositionVariancey"] = real(50);
    writeFile("spread.plist", plist(keys));
    ParticleEmitter::setDefaultSeed(7);
    ParticleEmitter* first = scene_->addChild(ParticleEmitter::create("spread.plist"), 0);
    ParticleEmitter* second = scene_->addChild(ParticleEmitter::create("spread.plist"), 0);
    ParticleEmitter::setDefaultSeed(7);
    ParticleEmitter* again = scene_->addChild(ParticleEmitter::create("spread.plist"), 0);
    EXPECT_EQ(first->seed(), again->seed());
    EXPECT_NE(first->seed(), second->seed());

    run(33);
    auto xs = [](const ParticleEmitter* e) {
        std::vector<float> out;
        for (const Particle& p : e->particles()) out.push_back(p.position.x);
        return out;
    };
    ASSERT_EQ(xs(first).size(), 5u);
    EXPECT_EQ(xs(first), xs(again));
    EXPECT_NE(xs(first), xs(second));
}

struct BrokenCase {
    const char* name;
    std::string file;     // written as "<name>.plist" unless empty (then nothing is written)
    const char* reason;   // part of the log line
};

// A failing case prints its name, not its bytes (which hold pointers and change per build).
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenEmitterNode : public EmitterNode, public ::testing::WithParamInterface<BrokenCase> {};

// One line naming the file and why, however often the file is used; nothing drawn.
TEST_P(BrokenEmitterNode, LogsOnceByNameAndDrawsNothing) {
    const BrokenCase& c = GetParam();
    std::string file = std::string(c.name) + ".plist";
    if (!c.file.empty()) writeFile(file, c.file);
    ParticleEmitter* emitter = scene_->addChild(ParticleEmitter::create(file), 0);
    scene_->addChild(ParticleEmitter::create(file), 0);
    EXPECT_FALSE(emitter->isUsable());
    EXPECT_TRUE(emitter->isFinished());
    EXPECT_EQ(run(30), 0u);
    std::vector<std::string> mine;
    for (const auto& line : log_.lines)
        if (line.find("particle file \"" + file + "\"") != std::string::npos) mine.push_back(line);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_NE(mine[0].find(c.reason), std::string::npos) << mine[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenEmitterNode,
    ::testing::Values(BrokenCase{"missing", "", "missing"},
                      BrokenCase{"notXml", "this is not a property list", ""},
                      BrokenCase{"notPlist", "<?xml version=\"1.0\"?><html><body/></html>", ""},
                      BrokenCase{"badNumber", plist(with(steadyBurst(), "duration", "<real>soon</real>")), "duration"},
                      BrokenCase{"pictureMissing", plist(with(steadyBurst(), "textureFileName", "<string>gone.png</string>")),
                                 "\"gone.png\" did not load"},
                      BrokenCase{"noPicture", plist(without(steadyBurst(), "textureFileName")), "names no picture"},
                      BrokenCase{"embeddedNotPng", plist(with(steadyBurst(), "textureImageData", "<string>aGVsbG8=</string>")),
                                 "did not load"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmitterNode, AbsurdValuesAreBoundedAndSaidOnce) {
    Keys keys = steadyBurst();
    keys["maxParticles"] = "<integer>1000000</integer>";
    keys["particleLifespan"] = real(-3);
    ParticleEmitter* emitter = add("absurd.plist", keys);
    EXPECT_TRUE(emitter->isUsable());
    EXPECT_LE(emitter->capacity(), static_cast<std::size_t>(ParticleLimits::kMaxParticles));
    run(120);  // particles of no life come and go; nothing grows without bound
    EXPECT_LE(emitter->aliveCount(), emitter->capacity());
    bool saidMax = false, saidLife = false;
    for (const auto& line : log_.lines) {
        if (line.rfind("particle file \"absurd.plist\": maxParticles", 0) == 0) saidMax = true;
        if (line.rfind("particle file \"absurd.plist\": particleLifespan", 0) == 0) saidLife = true;
    }
    EXPECT_TRUE(saidMax);
    EXPECT_TRUE(saidLife);
}
