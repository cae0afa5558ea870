// Engine: the one place where the engine's services are made and destroyed, in order.
//
// Usage: the host core (platform/core) makes one Engine with the host's renderer, audio
// device and host bridge, fills in the file system, makes a View, then drives
// engine.director().tick(dt) once per frame. Engine::current() is how the game reaches the
// services. Nodes see the engine only as NodeServices (textures, files, visible size,
// listener registry), installed for as long as the engine lives. Destruction drops the
// scenes first, then the textures, so
// every GL handle is released while the renderer still exists.
// A lost GL context (a phone's surface destroyed, a browser's GPU reset) is contextLost();
// a new current one is contextRestored(), which gives the renderer its objects again and
// every live texture its texels from its source. Nodes, actions, emitters and the game's
// state never notice; ticking goes on meanwhile and draws nothing.
// Does not: own the devices (the host does) or run a loop of its own.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/base/Files.h"
#include "engine/base/Geometry.h"
#include "engine/director/ScreenClassChoice.h"
#include "engine/gfx/TextureCache.h"
#include "engine/host/HostBridge.h"
#include "engine/scene/NodeServices.h"

namespace engine {

class Director;
class Renderer;
class View;

class Engine final : public NodeServices {
public:
    Engine(Renderer& renderer, AudioDevice& audioDevice, HostBridge& hostBridge);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    Renderer& renderer() { return renderer_; }
    FileSystem& files() override { return files_; }
    TextureCache& textures() override { return textures_; }
    Size visibleSize() const override;
    ListenerRegistry& listenerRegistry() override;
    AudioService& audio() { return audio_; }
    HostBridge& host() { return host_; }
    Director& director() { return *director_; }
    // The size of the host's surface in pixels, for an application that makes its own view.
    Size surfaceSize() const { return surfaceSize_; }
    void setSurfaceSize(Size pixels) { surfaceSize_ = pixels; }

    // The view's design resolution was set: the first time, the visible size is known and
    // the screen class is chosen (ScreenClassChoice), before any scene loads a picture.
    void designResolutionSet(const View& view);
    const ScreenClassChoice& screenClass() const { return screenClass_; }

    // The GL context is gone; no GL call is made (the names died with it).
    void contextLost();
    // A new GL context is current, drawing to `hostFramebuffer` (0: a window). Empty on
    // success, otherwise why not (the engine then stays without a context: nothing drawn).
    std::string contextRestored(unsigned hostFramebuffer);

private:
    Renderer& renderer_;
    FileSystem files_;
    TextureCache textures_;
    AudioService audio_;
    HostBridge& host_;
    Size surfaceSize_;
    bool screenClassChosen_ = false;
    ScreenClassChoice screenClass_;
    std::unique_ptr<Director> director_;
};

}  // namespace engine
