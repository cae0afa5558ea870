// AudioService: the game's front to sound - background music and effects by asset name.
//
// Usage: engine::Engine::current()->audio().playEffect("Tap_Sound.mp3"). Every request is
// first told, as the game asked it, to the observers (the headless runner writes them to
// audio.jsonl; tests read them), then passed to the device: names become paths, a missing
// file is logged once and not played, and the effects volume is clamped to 0..1.
// Does not: mix, decode, or know whether anything is playing - the device does that; it keeps
// only the name of the music asked for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class FileSystem;

struct AudioRequest {
    enum class Op { PlayMusic, PauseMusic, ResumeMusic, PlayEffect, PauseAllEffects, ResumeAllEffects, SetEffectsVolume };
    Op op;
    std::string file;
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
    float value = 0;
};

const char* audioOpName(AudioRequest::Op op);

class AudioService {
public:
    AudioService(AudioDevice& device, const FileSystem& files) : device_(&device), files_(files) {}

    void addObserver(std::function<void(const AudioRequest&)> observer) { observers_.push_back(std::move(observer)); }

    void playBackgroundMusic(const std::string& file, bool loop);
    // The music last asked to play; empty until then (a resume before it has nothing to resume).
    const std::string& backgroundMusic() const { return backgroundMusic_; }
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                    float gain = 1.0f);
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

private:
    void tell(const AudioRequest& request);
    bool resolve(const std::string& file, std::string& path) const;

    AudioDevice* device_;
    const FileSystem& files_;
    std::vector<std::function<void(const AudioRequest&)>> observers_;
    float effectsVolume_ = 1.0f;
    std::string backgroundMusic_;
};

}  // namespace engine
