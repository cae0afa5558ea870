// Engine: the one place where the engine's services are made and destroyed, in order.
//
// Usage: a host makes one Engine with its renderer, audio device and host bridge, fills in
// the file system, makes a View, then drives engine.director().tick(dt) once per frame.
// Engine::current() is how the rest of the engine and the game reach the services; there
// is no other global state. Destruction drops the scenes first, then the textures, so
// every GL handle is released while the renderer still exists.
// Does not: own the devices (the host does) or run a loop of its own.
#pragma once

#include <memory>

#include "engine/audio/AudioService.h"
#include "engine/base/Files.h"
#include "engine/gfx/TextureCache.h"
#include "engine/host/HostBridge.h"

namespace engine {

class Director;
class Renderer;

class Engine {
public:
    Engine(Renderer& renderer, AudioDevice& audioDevice, HostBridge& hostBridge);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    Renderer& renderer() { return renderer_; }
    FileSystem& files() { return files_; }
    TextureCache& textures() { return textures_; }
    AudioService& audio() { return audio_; }
    HostBridge& host() { return *host_; }
    void setHostBridge(HostBridge& bridge) { host_ = &bridge; }
    Director& director() { return *director_; }

private:
    Renderer& renderer_;
    FileSystem files_;
    TextureCache textures_;
    AudioService audio_;
    HostBridge* host_;
    std::unique_ptr<Director> director_;
};

}  // namespace engine
