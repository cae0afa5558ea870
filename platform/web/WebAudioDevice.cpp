/*
 * Forwards the engine's sound requests to the browser through the web_audio_* calls, all guarded
 * by open_, which the constructor settles once, so without Web Audio every request does nothing.
 */
#include "platform/web/WebAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "platform/web/WebJs.h"

namespace web {

namespace {

// NaN needs its own answer because std::clamp only compares, and every comparison with NaN is
// false, so it would pass through unchanged.
float clampOr(float value, float low, float high, float otherwise) {
    return std::isnan(value) ? otherwise : std::clamp(value, low, high);
}

}  // namespace

WebAudioDevice::WebAudioDevice() {
    open_ = web_audio_open() != 0;
    if (!open_) engine::logDebugOnce("audio-open", "audio: this browser has no Web Audio, the game plays silently");
}

WebAudioDevice::~WebAudioDevice() {
    if (open_) web_audio_close();
}

void WebAudioDevice::playMusic(const std::string& path, bool loop) {
    if (open_) web_audio_play_music(path.c_str(), loop);
}

void WebAudioDevice::pauseMusic() {
    if (open_) web_audio_pause_music();
}

void WebAudioDevice::resumeMusic() {
    if (open_) web_audio_resume_music();
}

void WebAudioDevice::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (!open_) return;
    // A rate of zero or less would never end; the game always asks for 1.
    float rate = std::isnan(pitch) || pitch <= 0 ? 1.0f : std::clamp(pitch, 0.25f, 4.0f);
    // Out-of-range values are pulled in, not refused: pan -3 becomes -1 and gain 1.5 becomes 1,
    // while NaN gives a centred pan and a silent gain.
    web_audio_play_effect(path.c_str(), loop, rate, clampOr(pan, -1, 1, 0), clampOr(gain, 0, 1, 0));
}

void WebAudioDevice::pauseAllEffects() {
    if (open_) web_audio_pause_effects();
}

void WebAudioDevice::resumeAllEffects() {
    if (open_) web_audio_resume_effects();
}

void WebAudioDevice::setEffectsVolume(float volume) {
    if (open_) web_audio_set_effects_volume(clampOr(volume, 0, 1, 0));
}

}  // namespace web
