#include "engine/director/Engine.h"

#include "engine/director/Director.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Renderer& renderer, AudioDevice& audioDevice, HostBridge& hostBridge)
    : renderer_(renderer), textures_(renderer, files_), audio_(audioDevice, files_), host_(&hostBridge) {
    g_current = this;
    NodeServices::setCurrent(this);
    director_ = std::make_unique<Director>(*this);
}

Engine::~Engine() {
    // The scenes leave while the whole engine can still be reached: leaving nodes take
    // their listeners out of the director's registry through this engine.
    director_->endScenes();
    director_.reset();
    textures_.removeAll();
    NodeServices::clearCurrent(this);
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

Size Engine::visibleSize() const { return director_->visibleSize(); }

ListenerRegistry& Engine::listenerRegistry() { return director_->eventDispatcher(); }

}  // namespace engine
