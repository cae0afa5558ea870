// AudioDevice: what a host's sound backend must do. The engine's AudioService is the only
// caller; it resolves asset names to paths and clamps the effects volume to 0..1 first.
//
// Backends: platform/desktop (SDL2_mixer), platform/web (Web Audio), platform/android (the
// Java player) and NullAudioDevice below (plays nothing).
// A backend that cannot decode a file logs that once by name and carries on silently.
#pragma once

#include <string>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

class NullAudioDevice final : public AudioDevice {
public:
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void playEffect(const std::string&, bool, float, float, float) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}
};

}  // namespace engine
