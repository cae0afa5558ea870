// SdlMixerAudioDevice: the desktop's sound - SDL2_mixer playing the game's MP3 files.
//
// Usage: make one before the Engine and hand it over as the engine's audio device; it opens
// the sound device itself (44.1 kHz stereo) and closes it when destroyed. The background
// music is one looping stream of its own; each effect plays on its own mixer channel (16 of
// them), so effects overlap freely and the music never takes an effect's place.
// A file that cannot be decoded is logged once by name and then stays silent; with no sound
// device at all, that is logged once and every call does nothing.
// Does not: change pitch (the game always asks for 1.0), stream effects from disk, or
// forget decoded effects before it is destroyed (the game has a handful of short ones).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace desktop {

class SdlMixerAudioDevice final : public engine::AudioDevice {
public:
    static constexpr int kEffectChannels = 16;

    SdlMixerAudioDevice();
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    // False when no sound device could be opened (everything is then silent).
    bool isOpen() const { return open_; }

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    Mix_Chunk* effect(const std::string& path);
    void applyChannelVolume(int channel);

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    // Decoded effects by path; a null entry remembers a file that failed to decode.
    std::map<std::string, Mix_Chunk*> effects_;
    float effectsVolume_ = 1.0f;
    std::vector<float> channelGain_;
};

}  // namespace desktop
