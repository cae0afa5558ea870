/*
 * Keeps one unowned services pointer in the process state; null there means that no engine's
 * services are installed.
 */
#include "engine/scene/NodeServices.h"

#include "engine/base/ProcessState.h"

namespace engine {

NodeServices* NodeServices::current() { return processState().nodeServices; }

void NodeServices::setCurrent(NodeServices* services) { processState().nodeServices = services; }

void NodeServices::clearCurrent(NodeServices* services) {
    if (processState().nodeServices == services) processState().nodeServices = nullptr;
}

}  // namespace engine
