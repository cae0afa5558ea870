/*
 * Builds the engine's services, publishes the engine as the process's current one, and takes them
 * down in a fixed order. Nodes reach it through NodeServices, other code through current(). The
 * view reports its design resolution here by way of the director, which triggers the single choice
 * of screen class. After a lost context the renderer recovers first, then the textures.
 */
#include "engine/director/Engine.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"

namespace engine {

Engine::Engine(Renderer& renderer, AudioDevice& audioDevice, HostBridge& hostBridge)
    : renderer_(renderer), textures_(renderer, files_), audio_(audioDevice, files_), host_(hostBridge) {
    startNewRun();
    processState().engine = this;
    NodeServices::setCurrent(this);
    director_ = std::make_unique<Director>(*this);
}

Engine::~Engine() {
    // The scenes leave while the whole engine can still be reached: leaving nodes take
    // their listeners out of the director's registry through this engine.
    director_->endScenes();
    // reset() nulls director_ before the director's destructor runs, so listenerRegistry() is
    // unusable from here on; that destructor's own endScenes() finds no scenes left.
    director_.reset();
    textures_.removeAll();
    NodeServices::clearCurrent(this);
    // If another engine has been recorded since, its entry stays.
    if (processState().engine == this) processState().engine = nullptr;
}

Engine* Engine::current() { return processState().engine; }

Size Engine::visibleSize() const { return director_->visibleSize(); }

void Engine::designResolutionSet(const View& view) {
    // The flag is set before the choice is made, so a choice that ends without a class is not
    // tried again either.
    if (screenClassChosen_) return;
    screenClassChosen_ = true;
    screenClass_ = chooseScreenClass(files_, view.visibleSize(), view.requestedDesignSize());
}

void Engine::contextLost() { renderer_.contextLost(); }

std::string Engine::contextRestored(unsigned hostFramebuffer) {
    std::string error = renderer_.contextRestored(hostFramebuffer);
    if (!error.empty()) {
        logDebug("GL context not restored: %s", error.c_str());
        return error;
    }
    // Reloading needs the renderer's objects back, so a failed restore returns before this.
    textures_.reloadAll();
    return {};
}

ListenerRegistry& Engine::listenerRegistry() { return director_->eventDispatcher(); }

}  // namespace engine
