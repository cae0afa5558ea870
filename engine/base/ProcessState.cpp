#include "engine/base/ProcessState.h"

namespace engine {

ProcessState& processState() {
    // Made on first use and never destroyed: log sinks may be called from exit handlers.
    static ProcessState* state = new ProcessState();
    return *state;
}

void startNewRun() { processState().run = RunState{}; }

}  // namespace engine
