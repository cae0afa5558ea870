#include "platform/desktop/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "platform/desktop/AlsaMessages.h"

namespace desktop {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 11.6 ms a buffer, half of 1024 frames' 23.2 ms: a tap's sound starts that much
// sooner after the finger lifts, and the mixer still keeps up on a loaded machine.
constexpr int kBufferFrames = 512;

void logDecodeFailure(const std::string& path) {
    engine::logDebugOnce("audio-decode:" + path,
                         "sound \"" + path + "\" not played: cannot decode (" + Mix_GetError() + ")");
}

// The clamp keeps the nearer side at full level while the other fades: at pan 0.5 the sides come
// in as 0.5 and 1.5 and leave as 128 and 255.
Uint8 panLevel(float side) { return static_cast<Uint8>(std::lround(255.0f * std::clamp(side, 0.0f, 1.0f))); }

}  // namespace

SdlMixerAudioDevice::SdlMixerAudioDevice() : channelGain_(kEffectChannels, 1.0f) {
    routeAlsaMessagesToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::logDebugOnce("audio-open", std::string("audio: no sound device (") + SDL_GetError() +
                                               "), the game plays silently");
        return;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        engine::logDebugOnce("audio-open", std::string("audio: no sound device (") + Mix_GetError() +
                                               "), the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        engine::logDebugOnce("audio-mp3", std::string("audio: no MP3 decoder (") + Mix_GetError() + ")");
    Mix_AllocateChannels(kEffectChannels);
    open_ = true;
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    if (!open_) return;
    Mix_HaltMusic();
    // Everything is halted before its data is freed, and the chunks go before Mix_CloseAudio().
    Mix_HaltChannel(-1);
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : effects_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioDevice::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // The old stream is already gone here, so a file that fails to load leaves silence and a null
    // music_.
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        logDecodeFailure(path);
        return;
    }
    // SDL_mixer counts plays, not repeats: 1 is once through, -1 for ever.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) logDecodeFailure(path);
}

// Pausing keeps the stream's position, so resuming continues where it stopped.
void SdlMixerAudioDevice::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerAudioDevice::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

// The chunk stays owned by effects_, since a channel may still be playing it; callers must not
// free it.
Mix_Chunk* SdlMixerAudioDevice::effect(const std::string& path) {
    auto found = effects_.find(path);
    if (found != effects_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) logDecodeFailure(path);
    effects_[path] = chunk;
    return chunk;
}

void SdlMixerAudioDevice::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    if (!open_) return;
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return;
    // The channel is chosen and set up before it starts, so no buffer plays at a stale level.
    int channel = Mix_GroupAvailable(-1);
    // Mix_GroupAvailable() answers -1 when no channel is free; the upper bound keeps the index
    // inside channelGain_.
    if (channel < 0 || channel >= kEffectChannels) {
        engine::logDebugOnce("audio-busy", "sound \"" + path + "\" not played: all effect channels are busy");
        return;
    }
    // NaN is tested apart because std::clamp would let it through, and rounding it gives no
    // defined level.
    channelGain_[static_cast<size_t>(channel)] = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
    applyChannelVolume(channel);
    float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    // Full level on both sides unregisters the panning effect, so a centred effect costs nothing.
    Mix_SetPanning(channel, panLevel(1.0f - p), panLevel(1.0f + p));
    // Here the count is of repeats, unlike Mix_PlayMusic(): 0 plays once, -1 for ever.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        engine::logDebugOnce("audio-play:" + path, "sound \"" + path + "\" not played: " + Mix_GetError());
}

void SdlMixerAudioDevice::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlMixerAudioDevice::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlMixerAudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (!open_) return;
    // Idle channels are set too, and effects already playing change at once.
    for (int channel = 0; channel < kEffectChannels; ++channel) applyChannelVolume(channel);
}

void SdlMixerAudioDevice::applyChannelVolume(int channel) {
    // With an effects volume of 0.5 and a gain of 0.5 the level is 0.25, which is 32 of
    // SDL_mixer's 128.
    float level = effectsVolume_ * channelGain_[static_cast<size_t>(channel)];
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

}  // namespace desktop
