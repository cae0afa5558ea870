#include "engine/director/Engine.h"

#include "engine/base/ProcessState.h"
#include "engine/director/Director.h"

namespace engine {

Engine::Engine(Renderer& renderer, AudioDevice& audioDevice, HostBridge& hostBridge)
    : renderer_(renderer), textures_(renderer, files_), audio_(audioDevice, files_), host_(hostBridge) {
    startNewRun();
    processState().engine = this;
    director_ = std::make_unique<Director>(*this);
}

Engine::~Engine() {
    director_.reset();
    textures_.removeAll();
    if (processState().engine == this) processState().engine = nullptr;
}

Engine* Engine::current() { return processState().engine; }

}  // namespace engine
