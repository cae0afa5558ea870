// The particle simulation: counts over an emitter's life, determinism, motion in both modes,
// interpolation over life, and bounds under odd time steps and odd descriptions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/CaseTables.h"

#include "engine/particles/ParticleSimulation.h"

namespace engine {
namespace {

// Checks the particle simulation by stepping it with chosen frame times and comparing its counts,
// flags and particle values with figures worked out by hand. A test builds a description, usually
// through one of the small helpers, hands it to its own simulation with a fixed seed, and then
// advances it with update(), directly or through run(). No state is shared between tests, so they
// can run in any order. Many expected values rest on two timing rules: the first birth comes one
// emission interval after the start, not at time zero, and a particle is gone once its age reaches
// its life.
constexpr float kPi = 3.14159265358979323846f;

// Births at k/16 s, life 0.5 s, 16 births in all: never more than 8 alive, so the cap is not
// involved and every count can be worked out by hand.
ParticleDescription sixteenBirths() {
    ParticleDescription d;
    // The cap equals the highest count alive, rate times life = 16 * 0.5 = 8. The rate is derived
    // from maxParticles and lifespan, so changing either one also moves the birth times that the
    // expected counts below are built on.
    d.maxParticles = 8;
    d.lifespan = 0.5f;
    d.duration = 1.0f;  // rate = 8 / 0.5 = 16 per second
    d.startSize = 4.0f;
    return d;
}

// A single zero-variance particle born at t = 1 s, living long enough to follow it.
ParticleDescription oneParticle() {
    ParticleDescription d;
    d.maxParticles = 1;
    // One birth per second puts the first birth at t = 1, and a duration of 1 ends emission right
    // there, so no second particle can appear. Tests first update up to t = 1 and then measure
    // motion from that moment.
    d.emissionRate = 1.0f;
    d.duration = 1.0f;
    d.lifespan = 10.0f;
    return d;
}

// Something random in every birth value, for determinism and bounds checks.
ParticleDescription everythingVaries(EmitterMode mode) {
    // Fields for gravity mode and for radius mode are both filled in, so the same description
    // serves either mode. With no rate set, it is derived as 60 / 0.8 = 75 births per second, and
    // the negative duration keeps emission going without end.
    ParticleDescription d;
    d.mode = mode;
    d.maxParticles = 60;
    d.duration = -1.0f;
    d.lifespan = 0.8f;
    d.lifespanVariance = 0.4f;
    d.angle = 90.0f;
    d.angleVariance = 45.0f;
    d.sourcePositionVariance = {20.0f, 5.0f};
    d.startSize = 12.0f;
    d.startSizeVariance = 4.0f;
    d.finishSize = 3.0f;
    d.finishSizeVariance = 2.0f;
    d.rotationStart = 10.0f;
    d.rotationStartVariance = 30.0f;
    d.rotationEnd = 200.0f;
    d.rotationEndVariance = 30.0f;
    d.startColor = {0.9f, 0.5f, 0.1f, 1.0f};
    // Wide enough to push channels outside 0..1: red can be rolled as high as 0.9 + 0.5 = 1.4, so
    // the range checks on colour depend on clamping.
    d.startColorVariance = {0.5f, 0.5f, 0.5f, 0.5f};
    d.finishColor = {0.2f, 0.9f, 0.4f, 0.0f};
    d.finishColorVariance = {0.3f, 0.3f, 0.3f, 0.3f};
    d.gravity = {5.0f, -30.0f};
    d.speed = 60.0f;
    d.speedVariance = 20.0f;
    d.radialAcceleration = 10.0f;
    d.radialAccelerationVariance = 5.0f;
    d.tangentialAcceleration = -8.0f;
    d.tangentialAccelerationVariance = 4.0f;
    d.maxRadius = 80.0f;
    d.maxRadiusVariance = 10.0f;
    d.minRadius = 5.0f;
    d.minRadiusVariance = 2.0f;
    d.rotatePerSecond = 120.0f;
    d.rotatePerSecondVariance = 60.0f;
    return d;
}

// Makes separate updates rather than one long one, so births, deaths and motion are worked out at
// the end of each frame. Four calls of 1/16 s must give the same counts as one call of 0.25 s, but
// they take a different path through the simulation.
void run(ParticleSimulation& sim, float dt, int frames) {
    for (int i = 0; i < frames; ++i) sim.update(dt);
}

// ---------------------------------------------------------------------------------------------
// Counts over the emitter's life.

TEST(ParticleCount, RisesHoldsFallsThenFinishesFrameByFrame) {
    ParticleSimulation sim(sixteenBirths(), 1);
    EXPECT_DOUBLE_EQ(sim.emissionRate(), 16.0);
    // Birth k comes at k/16 s and dies at k/16 + 0.5 s. In frame 9 the first particle dies at 9/16
    // s, exactly when the ninth is born, so its slot must be free before the new one is placed;
    // otherwise the count would drop to 7.
    const std::size_t expected[] = {1, 2, 3, 4, 5, 6, 7, 8,  // births, none dies yet
                                    8, 8, 8, 8, 8, 8, 8, 8,  // one born, one dies
                                    7, 6, 5, 4, 3, 2, 1, 0};  // emission over at t = 1
    int frame = 0;
    for (std::size_t count : expected) {
        sim.update(1.0f / 16.0f);
        ++frame;
        ASSERT_EQ(sim.aliveCount(), count) << "frame " << frame;
        EXPECT_EQ(sim.particles().size(), count);
        // The birth due at t = 1 still happens in frame 16, and the same update ends emission. The
        // emitter is then inactive but not finished until that last particle dies at 1.5 s, in
        // frame 24.
        EXPECT_EQ(sim.isActive(), frame < 16) << "frame " << frame;
        EXPECT_EQ(sim.isFinished(), frame == 24) << "frame " << frame;
    }
}

struct StepCase {
    const char* name;
    float dt;
};

class ParticleCountByStep : public ::testing::TestWithParam<StepCase> {};

// Binary fractions land exactly on births and deaths: the counts must not depend on the step.
TEST_P(ParticleCountByStep, SameCountsForAnyStepThatHitsTheSampleTimes) {
    const float dt = GetParam().dt;
    struct Sample {
        float time;
        std::size_t count;
    };
    // Worked out from the births still within their half second: at 1.25 s those are births 13 to
    // 16, so 4 are alive. The last sample must be a multiple of all the steps, because the check
    // for a finished emitter after the loop relies on time having reached 1.5 s.
    const Sample samples[] = {{0.25f, 4}, {0.5f, 8}, {0.75f, 8}, {1.0f, 8}, {1.25f, 4}, {1.5f, 0}};
    ParticleSimulation sim(sixteenBirths(), 2);
    float now = 0.0f;
    for (const Sample& s : samples) {
        // Leaves out samples that this step would jump over. A step of 0.5 keeps only 0.5, 1.0 and
        // 1.5, while the shorter steps keep all six.
        if (std::fmod(s.time, dt) != 0.0f) continue;
        // The steps are powers of two, so the sum in now is exact and the loop stops right on the
        // sample time. A step such as 0.1f would gather rounding error and could take one update
        // too many.
        while (now < s.time) {
            sim.update(dt);
            now += dt;
        }
        EXPECT_EQ(sim.aliveCount(), s.count) << "t = " << s.time;
    }
    EXPECT_TRUE(sim.isFinished());
}

INSTANTIATE_TEST_SUITE_P(Steps, ParticleCountByStep,
                         ::testing::Values(StepCase{"Sixteenth", 1.0f / 16}, StepCase{"Eighth", 0.125f},
                                           StepCase{"Quarter", 0.25f}, StepCase{"Half", 0.5f}),
                         CaseName());

// At 60 frames per second the frame ends never meet the births exactly; away from a birth or
// a death the count is the number of k with k/16 <= t < k/16 + 0.5.
TEST(ParticleCount, SixtyFramesPerSecondMatchesTheBirthTimes) {
    ParticleSimulation sim(sixteenBirths(), 3);
    for (int frame = 1; frame <= 100; ++frame) {
        sim.update(1.0f / 60.0f);
        double t = frame / 60.0;
        // Deaths fall on sixteenths too, since 0.5 s is 8/16, so one nearest sixteenth covers both
        // kinds of event. Frame 15, for example, ends at 0.25 s, where rounding of 1.0f / 60.0f
        // could put the simulation on either side of the birth; such frames are skipped.
        double nearest = std::round(t * 16.0) / 16.0;
        if (std::abs(t - nearest) < 1e-4) continue;
        std::size_t expected = 0;
        // Counts the births whose half-open life span contains t. Frame 70 ends at 1.1667 s: all
        // 16 are born, but those up to k = 10 have died, which leaves k = 11 to 16, a count of 6.
        for (int k = 1; k <= 16; ++k) expected += (k / 16.0 <= t && t < k / 16.0 + 0.5) ? 1 : 0;
        ASSERT_EQ(sim.aliveCount(), expected) << "frame " << frame;
    }
    EXPECT_TRUE(sim.isFinished());
}

// Frame times that float rounds slightly down (0.7f < 0.7) still bring the birth due at the
// frame's end.
struct RoundingCase {
    const char* name;
    float dt;
    int frames;
    std::size_t births;
};

class ParticleCountRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(ParticleCountRounding, BirthDueAtTheFrameEndIsNotLost) {
    ParticleDescription d;
    // The cap is above the largest expected count of 70, and a life of 100 s outlasts the longest
    // run of 7 s, so the count alive equals the number of births.
    d.maxParticles = 100;
    d.emissionRate = 10.0f;
    d.lifespan = 100.0f;
    ParticleSimulation sim(d, 30);
    run(sim, GetParam().dt, GetParam().frames);
    EXPECT_EQ(sim.aliveCount(), GetParam().births);
}

// At 10 births per second the seventh is due at 0.7 s, just past the float 0.7f. A plain
// comparison of the two would give 6 births in the first case. The repeated steps check that such
// errors do not add up to a lost or an extra birth.
INSTANTIATE_TEST_SUITE_P(Steps, ParticleCountRounding,
                         ::testing::Values(RoundingCase{"SevenTenthsOnce", 0.7f, 1, 7},
                                           RoundingCase{"SevenTenthsTenTimes", 0.7f, 10, 70},
                                           RoundingCase{"TenthSevenTimes", 0.1f, 7, 7},
                                           RoundingCase{"SixtiethSixtyTimes", 1.0f / 60, 60, 10}),
                         CaseName());

// Two births per frame into eight slots: births that find no slot are dropped, not queued.
TEST(ParticleCount, IsCappedAtMaxParticles) {
    ParticleDescription d = sixteenBirths();
    d.emissionRate = 32.0f;
    ParticleSimulation sim(d, 4);
    // Slots fill in four frames and free up again in frames 9 to 12, when the first eight die and
    // are replaced. The births due in frames 13 to 16 are dropped, so the last particle is one
    // born at 0.75 s. It dies at 1.25 s, which is frame 20 and not frame 24.
    const std::size_t expected[] = {2, 4, 6, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 6, 4, 2, 0};
    int frame = 0;
    for (std::size_t count : expected) {
        sim.update(1.0f / 16.0f);
        ++frame;
        ASSERT_EQ(sim.aliveCount(), count) << "frame " << frame;
    }
    EXPECT_TRUE(sim.isFinished());
}

TEST(ParticleCount, NeverAboveMaxParticlesWithRandomSteps) {
    ParticleDescription d = everythingVaries(EmitterMode::Gravity);
    // Far more births than 60 slots can hold, so the cap is under pressure all the time and the
    // final check that 60 was reached can succeed.
    d.emissionRate = 1000.0f;
    d.lifespanVariance = 0.8f;  // some lives are <= 0: those particles never show
    ParticleSimulation sim(d, 5);
    ParticleRandom steps(99);
    std::size_t most = 0;
    for (int i = 0; i < 2000; ++i) {
        sim.update(0.1f + 0.1f * steps.symmetric());
        ASSERT_LE(sim.aliveCount(), 60u);
        most = std::max(most, sim.aliveCount());
        // The varying description makes these checks meaningful: colours are rolled beyond 0..1,
        // and lives can be zero or close to it, where dividing by the life would give values that
        // are not finite.
        for (const Particle& p : sim.particles()) {
            ASSERT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
            ASSERT_GE(p.size, 0.0f);
            for (float c : {p.color.r, p.color.g, p.color.b, p.color.a}) {
                ASSERT_GE(c, 0.0f);
                ASSERT_LE(c, 1.0f);
            }
        }
    }
    EXPECT_EQ(most, 60u);  // the cap was reached, so the bound above was tested
}

// ---------------------------------------------------------------------------------------------
// Starting, stopping, finishing.

TEST(ParticleLifecycle, StartRestartsAFinishedEmitter) {
    ParticleDescription d = sixteenBirths();
    d.duration = 0.25f;
    ParticleSimulation sim(d, 6);
    // Four births, at 1/16 to 4/16 s, and emission ends with the fourth. That one dies at 0.75 s,
    // which is why eight more frames finish the emitter.
    run(sim, 1.0f / 16, 4);
    EXPECT_EQ(sim.aliveCount(), 4u);
    EXPECT_FALSE(sim.isActive());
    run(sim, 1.0f / 16, 8);
    ASSERT_TRUE(sim.isFinished());

    sim.start();
    EXPECT_TRUE(sim.isActive());
    EXPECT_FALSE(sim.isFinished());
    // The same four frames must give the same four particles as in the first run. If start() kept
    // the old elapsed time, emission would already be over and the count would stay at 0.
    run(sim, 1.0f / 16, 4);
    EXPECT_EQ(sim.aliveCount(), 4u);
}

TEST(ParticleLifecycle, StopEndsEmissionAndParticlesLiveOut) {
    ParticleDescription d = sixteenBirths();
    // A negative duration means emission never ends by itself, so only stop() can make this
    // emitter inactive.
    d.duration = -1.0f;
    ParticleSimulation sim(d, 7);
    run(sim, 1.0f / 16, 4);
    sim.stop();
    EXPECT_FALSE(sim.isActive());
    run(sim, 1.0f / 16, 4);
    EXPECT_EQ(sim.aliveCount(), 4u);  // none born, none old enough to die
    // The fourth particle was born at 0.25 s and dies at 0.75 s, the end of this twelfth frame.
    // The emitter can finish only then, not at the moment of stop().
    run(sim, 1.0f / 16, 4);
    EXPECT_TRUE(sim.isFinished());
}

TEST(ParticleLifecycle, FinishedEmitterStaysUntouched) {
    ParticleSimulation sim(sixteenBirths(), 8);
    run(sim, 1.0f / 16, 24);
    ASSERT_TRUE(sim.isFinished());
    // Later updates, even a huge one, must not bring the emitter back to life; only start() does
    // that.
    sim.update(1.0f);
    sim.update(1e9f);
    EXPECT_TRUE(sim.isFinished());
    EXPECT_EQ(sim.aliveCount(), 0u);
    EXPECT_TRUE(sim.particles().empty());
}

struct EmptyCase {
    const char* name;
    ParticleDescription description;
};

// Takes a plain function pointer, so the lambdas passed in must not capture anything. The starting
// point is a description that does emit, so an emitter that stays empty owes it to the fields
// changed by the lambda.
ParticleDescription with(void (*change)(ParticleDescription&)) {
    ParticleDescription d = sixteenBirths();
    change(d);
    return d;
}

class ParticleEmitsNothing : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(ParticleEmitsNothing, IsFinishedFromTheStart) {
    ParticleSimulation sim(GetParam().description, 9);
    // Checked before any update: an emitter that can never give birth must report itself finished
    // straight after construction, so that a caller waiting for the end does not wait forever. The
    // 120 frames that follow cover 2 s, longer than the 1.5 s the unchanged description would run.
    EXPECT_TRUE(sim.isFinished());
    EXPECT_FALSE(sim.isActive());
    run(sim, 1.0f / 60, 120);
    EXPECT_EQ(sim.aliveCount(), 0u);
}

// ZeroRate sets the rate explicitly, which must not be taken as a request to derive one, and its
// endless duration shows that emptiness does not come from time running out. ZeroLifeDerivedRate
// leaves the rate to be derived as 8 / 0, which must end in no emission rather than an infinite
// rate.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, ParticleEmitsNothing,
    ::testing::Values(
        EmptyCase{"Default", ParticleDescription{}},
        EmptyCase{"NoSlots", with([](ParticleDescription& d) { d.maxParticles = 0; d.emissionRate = 50.0f; })},
        EmptyCase{"NegativeSlots", with([](ParticleDescription& d) { d.maxParticles = -3; })},
        EmptyCase{"ZeroRate", with([](ParticleDescription& d) { d.emissionRate = 0.0f; d.duration = -1.0f; })},
        EmptyCase{"NaNRate", with([](ParticleDescription& d) { d.emissionRate = std::numeric_limits<float>::quiet_NaN(); })},
        EmptyCase{"ZeroDuration", with([](ParticleDescription& d) { d.duration = 0.0f; })},
        EmptyCase{"NaNDuration", with([](ParticleDescription& d) { d.duration = std::numeric_limits<float>::quiet_NaN(); })},
        EmptyCase{"ZeroLifeDerivedRate", with([](ParticleDescription& d) { d.lifespan = 0.0f; })}),
    CaseName());

// A description built by hand, not by the parser, is bounded too.
TEST(ParticleLifecycle, HandBuiltAbsurdDescriptionIsBounded) {
    ParticleDescription d = sixteenBirths();
    d.maxParticles = 1000000000;
    // Set explicitly, so the rate is limited from this value and is not derived from the NaN life
    // below.
    d.emissionRate = 1e30f;
    d.lifespan = std::numeric_limits<float>::quiet_NaN();
    ParticleSimulation sim(d, 10);
    EXPECT_EQ(sim.capacity(), static_cast<std::size_t>(ParticleLimits::kMaxParticles));
    EXPECT_DOUBLE_EQ(sim.emissionRate(), ParticleLimits::kMaxEmissionRate);
    sim.update(2.0f);  // a NaN life becomes 0: nothing lives, and the emitter still ends
    EXPECT_EQ(sim.aliveCount(), 0u);
    EXPECT_TRUE(sim.isFinished());
}

// ---------------------------------------------------------------------------------------------
// Odd time steps.

TEST(ParticleTimeStep, HugeStepIsBoundedAndKeepsOnlyTheNewestBirths) {
    ParticleDescription d = sixteenBirths();
    d.maxParticles = 100;
    d.lifespan = 1.0f;
    // Births of the last second, 100 * 1, exactly fill the 100 slots, so a full count after the
    // big step means that no living birth was missed.
    d.emissionRate = 100.0f;
    d.duration = -1.0f;
    ParticleSimulation sim(d, 11);
    // About 1e11 births fall due in this one step. Nearly all of them have died by its end, so the
    // simulation has to skip to the recent ones; walking through them all would keep the test from
    // ending in reasonable time.
    sim.update(1e9f);
    EXPECT_EQ(sim.aliveCount(), 100u);  // born during the last second
    // Births and deaths both run at 100 per second from here on, so the count has to hold. A drop
    // would mean that the big step had left the birth clock or the ages wrong.
    sim.update(1.0f / 60);
    EXPECT_EQ(sim.aliveCount(), 100u);
}

TEST(ParticleTimeStep, InfiniteStepFinishesABoundedEmitter) {
    ParticleSimulation sim(sixteenBirths(), 12);
    // Emission is limited to 1 s and lives to 0.5 s, so an endless step passes both. The update
    // has to return and leave the emitter finished, although the elapsed time is not a finite
    // number.
    sim.update(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(sim.isFinished());
}

struct IgnoredStep {
    const char* name;
    float dt;
};

class ParticleIgnoredStep : public ::testing::TestWithParam<IgnoredStep> {};

TEST_P(ParticleIgnoredStep, ChangesNothing) {
    ParticleSimulation sim(sixteenBirths(), 13);
    run(sim, 1.0f / 16, 3);
    // Copied, so that the comparison below has the values from before the odd step, whatever
    // update() does to the simulation's own particles.
    std::vector<Particle> before(sim.particles().begin(), sim.particles().end());
    sim.update(GetParam().dt);
    ASSERT_EQ(sim.aliveCount(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(sim.particles()[i].position, before[i].position);
        EXPECT_EQ(sim.particles()[i].size, before[i].size);
    }
    run(sim, 1.0f / 16, 1);  // the emitter goes on as if the odd step never happened
    // The fourth birth is due at 4/16 s. Had the negative step moved the clock back by 0.5 s, or
    // NaN got into it, this birth would not arrive in this frame.
    EXPECT_EQ(sim.aliveCount(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ParticleIgnoredStep,
    ::testing::Values(IgnoredStep{"Zero", 0.0f}, IgnoredStep{"Negative", -0.5f},
                      IgnoredStep{"MinusInfinity", -std::numeric_limits<float>::infinity()},
                      IgnoredStep{"NaN", std::numeric_limits<float>::quiet_NaN()}),
    CaseName());

// ---------------------------------------------------------------------------------------------
// Determinism.

bool sameParticles(const ParticleSimulation& a, const ParticleSimulation& b) {
    // Comes first because the loop uses one index for both simulations and would run past the end
    // of the shorter one.
    if (a.aliveCount() != b.aliveCount()) return false;
    for (std::size_t i = 0; i < a.aliveCount(); ++i) {
        const Particle& p = a.particles()[i];
        const Particle& q = b.particles()[i];
        // Compares exactly, with no tolerance, because the same seed and the same steps must
        // repeat the same arithmetic. A NaN in size, rotation or colour also counts as a
        // difference.
        if (!(p.position == q.position) || p.size != q.size || p.rotation != q.rotation ||
            p.color.r != q.color.r || p.color.g != q.color.g || p.color.b != q.color.b ||
            p.color.a != q.color.a) {
            return false;
        }
    }
    return true;
}

class ParticleDeterminism : public ::testing::TestWithParam<EmitterMode> {};

TEST_P(ParticleDeterminism, SameSeedSameRunOtherSeedOtherRun) {
    ParticleDescription d = everythingVaries(GetParam());
    ParticleSimulation a(d, 42), b(d, 42), c(d, 43);
    for (int i = 0; i < 120; ++i) {
        a.update(1.0f / 60);
        b.update(1.0f / 60);
        c.update(1.0f / 60);
        ASSERT_TRUE(sameParticles(a, b)) << "frame " << i;
    }
    // Guards the comparisons from being empty: two simulations with no particles would count as
    // the same and prove nothing.
    ASSERT_GT(a.aliveCount(), 10u);
    EXPECT_FALSE(sameParticles(a, c));
}

// The parameter here is a bare enum value with no name field, so a lambda supplies the test names.
INSTANTIATE_TEST_SUITE_P(Modes, ParticleDeterminism,
                         ::testing::Values(EmitterMode::Gravity, EmitterMode::Radius),
                         [](const auto& info) { return info.param == EmitterMode::Gravity ? "gravity" : "radius"; });

// ---------------------------------------------------------------------------------------------
// Gravity mode.

struct GravityStep {
    const char* name;
    float dt;
    int steps;
};

class ParticleGravity : public ::testing::TestWithParam<GravityStep> {};

// Born at t = 1 with age 0 at the origin, the particle is then at v t + g t^2 / 2.
TEST_P(ParticleGravity, FollowsTheConstantAccelerationPath) {
    ParticleDescription d = oneParticle();
    d.angle = 30.0f;
    d.speed = 50.0f;
    d.gravity = {10.0f, -40.0f};
    ParticleSimulation sim(d, 14);
    // Steps exactly to the birth, so the particle has age 0 and must sit at the origin to the last
    // bit. The time measured below then equals its age.
    sim.update(1.0f);
    ASSERT_EQ(sim.aliveCount(), 1u);
    EXPECT_EQ(sim.particles()[0].position, (Vec2{0.0f, 0.0f}));

    const GravityStep& s = GetParam();
    run(sim, s.dt, s.steps);
    float t = s.dt * static_cast<float>(s.steps);
    float vx = 50.0f * std::cos(30.0f * kPi / 180.0f), vy = 50.0f * std::sin(30.0f * kPi / 180.0f);
    Vec2 p = sim.particles()[0].position;
    // For the two-second cases the target is about (106.6, -30). Splitting the time must not
    // matter: simple Euler integration with quarter-second steps would be off in y by 40 * 0.25 *
    // 2 / 2 = 10, far beyond the tolerance.
    EXPECT_NEAR(p.x, vx * t + 10.0f * t * t / 2, 2e-3f);
    EXPECT_NEAR(p.y, vy * t - 40.0f * t * t / 2, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Steps, ParticleGravity,
                         ::testing::Values(GravityStep{"SixtiethTwoSeconds", 1.0f / 60, 120},
                                           GravityStep{"QuarterTwoSeconds", 0.25f, 8},
                                           GravityStep{"OneStepTwoSeconds", 2.0f, 1},
                                           GravityStep{"SeventhHalfSecond", 1.0f / 7, 4}),
                         CaseName());

// Born part way through a frame, a particle has already moved by the end of it.
TEST(ParticleGravityMotion, BirthInsideAFrameIsAdvancedByItsAge) {
    ParticleDescription d = oneParticle();
    d.angle = 90.0f;
    d.speed = 20.0f;
    d.gravity = {0.0f, -8.0f};
    ParticleSimulation sim(d, 15);
    sim.update(1.5f);  // born at 1.0, age 0.5
    ASSERT_EQ(sim.aliveCount(), 1u);
    EXPECT_NEAR(sim.particles()[0].position.x, 0.0f, 1e-4f);
    // Comes to 10 - 1 = 9. A particle placed at the emitter at the end of its birth frame would be
    // at 0 instead, and fast emitters would show clumps at frame ends.
    EXPECT_NEAR(sim.particles()[0].position.y, 20.0f * 0.5f - 8.0f * 0.125f, 1e-4f);
}

TEST(ParticleGravityMotion, RotationIsDirFacesTheVelocityClockwise) {
    ParticleDescription d = oneParticle();
    d.angle = 30.0f;
    d.speed = 50.0f;
    d.gravity = {0.0f, -100.0f};
    d.rotationIsDir = true;
    d.rotationStart = 77.0f;  // overridden by the direction of travel
    ParticleSimulation sim(d, 16);
    sim.update(1.0f);
    // Angles of travel count counter-clockwise and rotation counts clockwise, so a heading of 30
    // degrees gives -30. It must hold at age 0, before the particle has moved.
    EXPECT_NEAR(sim.particles()[0].rotation, -30.0f, 1e-3f);
    sim.update(0.5f);  // v = (43.30, 25 - 50) -> heading down-right
    // The velocity is now (43.30, -25), a heading of -30 degrees, so the expected rotation is +30.
    float expected = -std::atan2(25.0f - 50.0f, 50.0f * std::cos(30.0f * kPi / 180.0f)) * 180.0f / kPi;
    EXPECT_NEAR(sim.particles()[0].rotation, expected, 1e-3f);
}

// Birth points spread along x only: radial acceleration keeps each particle on the x axis and
// pushes it outwards; positive tangential acceleration turns it counter-clockwise.
ParticleDescription spreadOnX() {
    ParticleDescription d;
    d.maxParticles = 20;
    d.emissionRate = 40.0f;
    // Half a second at 40 births per second gives exactly the 20 particles that fit. With a life
    // of 10 s none dies during the tests, so an index refers to the same particle before and after
    // an update.
    d.duration = 0.5f;
    d.lifespan = 10.0f;
    d.sourcePositionVariance = {10.0f, 0.0f};
    return d;
}

TEST(ParticleGravityMotion, RadialAccelerationPointsAwayFromTheEmitter) {
    ParticleDescription d = spreadOnX();
    d.radialAcceleration = 100.0f;
    ParticleSimulation sim(d, 17);
    sim.update(0.5f);
    ASSERT_EQ(sim.aliveCount(), 20u);
    std::vector<Particle> early(sim.particles().begin(), sim.particles().end());
    sim.update(1.0f);
    for (std::size_t i = 0; i < early.size(); ++i) {
        Vec2 a = early[i].position, b = sim.particles()[i].position;
        EXPECT_EQ(b.y, 0.0f) << i;
        // From rest, an acceleration of 100 over 1 s covers 50 units, and older particles already
        // have outward speed, so 40 is a loose lower bound. The sign check below rules out a
        // particle that got its distance by crossing the emitter.
        EXPECT_GT(std::abs(b.x), std::abs(a.x) + 40.0f) << i;  // at least a t^2 / 2 with t = 1
        EXPECT_EQ(std::signbit(a.x), std::signbit(b.x)) << i;
    }
}

TEST(ParticleGravityMotion, PositiveTangentialAccelerationTurnsCounterClockwise) {
    ParticleDescription d = spreadOnX();
    d.tangentialAcceleration = 100.0f;
    ParticleSimulation sim(d, 18);
    sim.update(0.5f);
    std::vector<Particle> early(sim.particles().begin(), sim.particles().end());
    // One short frame: the turn is counter-clockwise at every moment, and stays well under
    // half a turn per frame.
    sim.update(1.0f / 60);
    for (std::size_t i = 0; i < early.size(); ++i) {
        Vec2 a = early[i].position, b = sim.particles()[i].position;
        // The z part of the cross product a x b, which is positive when b lies counter-clockwise
        // of a. For a = (5, 0) and b = (5, 0.1) it is 0.5. Its sign is only a reliable guide for
        // turns under 180 degrees, hence the short step.
        EXPECT_GT(a.x * b.y - a.y * b.x, 0.0f) << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Interpolation over life, and the spread of birth values.

struct HalfLifeCase {
    const char* name;
    // A negative value means that the size stays as it was at birth. With -1 the halfway size is
    // therefore 10, not the 4.5 that plain interpolation from 10 to -1 would give.
    float finishSize;
    float expectedSize;
};

class ParticleHalfLife : public ::testing::TestWithParam<HalfLifeCase> {};

TEST_P(ParticleHalfLife, SizeColourAndSpinAreHalfway) {
    ParticleDescription d = oneParticle();
    d.lifespan = 2.0f;
    d.startSize = 10.0f;
    d.finishSize = GetParam().finishSize;
    d.startColor = {1.0f, 0.0f, 0.2f, 1.0f};
    d.finishColor = {0.0f, 0.6f, 1.0f, 0.0f};
    d.rotationStart = 0.0f;
    d.rotationEnd = 90.0f;
    ParticleSimulation sim(d, 19);
    sim.update(1.0f);
    ASSERT_EQ(sim.aliveCount(), 1u);
    EXPECT_FLOAT_EQ(sim.particles()[0].size, 10.0f);
    EXPECT_FLOAT_EQ(sim.particles()[0].color.r, 1.0f);

    // Four quarters make an age of 1 s, half of the 2 s life. Values are then midway between start
    // and finish: blue goes from 0.2 to 1.0 and is 0.6 here.
    run(sim, 0.25f, 4);
    const Particle& p = sim.particles()[0];
    EXPECT_FLOAT_EQ(p.size, GetParam().expectedSize);
    EXPECT_FLOAT_EQ(p.color.r, 0.5f);
    EXPECT_FLOAT_EQ(p.color.g, 0.3f);
    EXPECT_FLOAT_EQ(p.color.b, 0.6f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    EXPECT_FLOAT_EQ(p.rotation, 45.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ParticleHalfLife,
                         ::testing::Values(HalfLifeCase{"Grows", 30.0f, 20.0f},
                                           HalfLifeCase{"Shrinks", 0.0f, 5.0f},
                                           HalfLifeCase{"SameAsStart", -1.0f, 10.0f}),
                         CaseName());

TEST(ParticleVariance, BirthValuesSpreadOverBasePlusMinusVariance) {
    ParticleDescription d;
    d.maxParticles = 400;
    d.emissionRate = 400.0f;
    d.duration = 1.0f;
    d.lifespan = 10.0f;
    d.startSize = 20.0f;
    d.startSizeVariance = 5.0f;
    d.startColor = {0.9f, 0.1f, 0.5f, 1.0f};
    d.startColorVariance = {0.5f, 0.5f, 0.0f, 0.0f};
    // Start and finish colours are rolled from the same range, so the ageing of up to almost 1 s
    // during the single update cannot carry a channel outside the bounds checked below.
    d.finishColor = d.startColor;
    d.finishColorVariance = d.startColorVariance;
    ParticleSimulation sim(d, 20);
    sim.update(1.0f);
    ASSERT_EQ(sim.aliveCount(), 400u);
    float lo = 1e9f, hi = -1e9f;
    int redClamped = 0, greenClamped = 0;
    for (const Particle& p : sim.particles()) {
        EXPECT_GE(p.size, 15.0f);
        EXPECT_LE(p.size, 25.0f);
        lo = std::min(lo, p.size);
        hi = std::max(hi, p.size);
        EXPECT_GE(p.color.r, 0.4f);
        EXPECT_LE(p.color.r, 1.0f);
        EXPECT_GE(p.color.g, 0.0f);
        EXPECT_LE(p.color.g, 0.6f);
        // Red is rolled between 0.4 and 1.4 and green between -0.4 and 0.6. Exact hits on 1 and 0
        // therefore come from clamping, and the counts show that rolls beyond the limits did
        // occur.
        redClamped += p.color.r == 1.0f;
        greenClamped += p.color.g == 0.0f;
    }
    // Both ends of the range are reached, not just one side of the base.
    EXPECT_LT(lo, 16.0f);
    EXPECT_GT(hi, 24.0f);
    EXPECT_GT(redClamped, 0);
    EXPECT_GT(greenClamped, 0);
}

// ---------------------------------------------------------------------------------------------
// Radius mode.

TEST(ParticleRadius, CirclesFromMaxToMinRadius) {
    ParticleDescription d = oneParticle();
    d.mode = EmitterMode::Radius;
    d.lifespan = 1.0f;
    d.maxRadius = 100.0f;
    d.minRadius = 20.0f;
    d.rotatePerSecond = 90.0f;
    d.angle = 0.0f;
    d.speed = 999.0f;            // gravity-mode keys have no effect here
    d.gravity = {0.0f, -999.0f};
    ParticleSimulation sim(d, 21);
    sim.update(1.0f);
    ASSERT_EQ(sim.aliveCount(), 1u);
    // At birth the particle is at maxRadius in the direction of angle, not at the emitter itself.
    EXPECT_NEAR(sim.particles()[0].position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(sim.particles()[0].position.y, 0.0f, 1e-3f);

    struct Step {
        float time;   // since birth
        float radius;
        float degrees;
    };
    // The radius shrinks by (100 - 20) / 1 = 80 per second and the angle grows by 90 degrees per
    // second, so 0.25 s gives 100 - 20 = 80 and 22.5 degrees. Entries must stay 0.25 s apart and
    // in order, since time only labels failures. The list stops at 0.75 because the particle is
    // gone at age 1.
    for (Step s : {Step{0.25f, 80.0f, 22.5f}, Step{0.5f, 60.0f, 45.0f}, Step{0.75f, 40.0f, 67.5f}}) {
        sim.update(0.25f);
        Vec2 p = sim.particles()[0].position;
        EXPECT_NEAR(std::hypot(p.x, p.y), s.radius, 1e-3f) << "t = " << s.time;
        EXPECT_NEAR(std::atan2(p.y, p.x) * 180.0f / kPi, s.degrees, 1e-3f) << "t = " << s.time;
    }
}

}  // namespace
}  // namespace engine
