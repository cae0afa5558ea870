// ProcessState: all the state the engine keeps outside its Engine object, declared here
// and nowhere else, so what lives for the process is plain to see.
//
// Two kinds: what belongs to the process itself (the game's one application object, the
// running engine, the GL context attributes the game asked for, the installed log sinks), and what belongs to one
// engine's run but cannot sit inside the Engine object because code without an engine at
// hand uses it (the log's once-keys, the particle seed sequence, the nodes' order of
// arrival). The second kind is reset whenever an Engine is made, so two engines in one
// process - test after test - never see each other's leftovers.
// Does not: lock (everything runs on the engine's one thread) or survive the process.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Application;
class Engine;
class LogSink;
class NodeServices;

struct GlContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

struct RunState {
    std::set<std::string> logOnceKeys;  // lines logged once per key
    std::uint32_t particleSeedBase = 1;
    std::uint32_t particleSeedsHandedOut = 0;
    std::uint64_t nodeArrivals = 0;  // ties in z-order draw in this order
};

struct ProcessState {
    Application* application = nullptr;  // the game's one application object
    Engine* engine = nullptr;            // the running engine: its director and services
    NodeServices* nodeServices = nullptr;  // the same engine as nodes see it
    GlContextAttributes glContextAttributes;
    std::vector<LogSink*> logSinks;
    RunState run;
};

ProcessState& processState();

// Called by every new Engine: forgets the previous run's once-keys, seeds and arrivals.
void startNewRun();

}  // namespace engine
