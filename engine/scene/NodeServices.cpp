#include "engine/scene/NodeServices.h"

namespace engine {
namespace {
NodeServices* g_current = nullptr;
}  // namespace

NodeServices* NodeServices::current() { return g_current; }

void NodeServices::setCurrent(NodeServices* services) { g_current = services; }

void NodeServices::clearCurrent(NodeServices* services) {
    if (g_current == services) g_current = nullptr;
}

}  // namespace engine
