#include "engine/director/Engine.h"

#include "engine/director/Director.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Renderer& renderer, AudioDevice& audioDevice, HostBridge& hostBridge)
    : renderer_(renderer), textures_(renderer, files_), audio_(audioDevice, files_), host_(hostBridge) {
    g_current = this;
    director_ = std::make_unique<Director>(*this);
}

Engine::~Engine() {
    director_.reset();
    textures_.removeAll();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

}  // namespace engine
