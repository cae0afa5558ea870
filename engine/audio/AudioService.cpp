/*
 * Passes each sound request on in two steps, first to the observers and then to the device.
 * Observers therefore also hear of requests that never reach the device, such as an effect whose
 * file is not found.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cmath>  // Required for: std::isnan

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace engine {

const char* audioOpName(AudioRequest::Op op) {
    switch (op) {
        case AudioRequest::Op::PlayMusic: return "playMusic";
        case AudioRequest::Op::PauseMusic: return "pauseMusic";
        case AudioRequest::Op::ResumeMusic: return "resumeMusic";
        case AudioRequest::Op::PlayEffect: return "playEffect";
        case AudioRequest::Op::PauseAllEffects: return "pauseAllEffects";
        case AudioRequest::Op::ResumeAllEffects: return "resumeAllEffects";
        case AudioRequest::Op::SetEffectsVolume: return "setEffectsVolume";
    }
    // Reached only by a value outside the enum, as every named one returns above.
    return "unknown";
}

void AudioService::tell(const AudioRequest& request) {
    // Observers run in the order they were added. One must not add another from inside its call,
    // since growing the vector would invalidate this loop.
    for (auto& observer : observers_) observer(request);
}

// On failure path is left untouched, so callers use it only after true.
bool AudioService::resolve(const std::string& file, std::string& path) const {
    std::optional<std::string> found = files_.findAsset(file);
    if (!found) {
        logDebugOnce("sound:" + file, "sound \"" + file + "\" not played: file not found");
        return false;
    }
    path = *found;
    return true;
}

void AudioService::playBackgroundMusic(const std::string& file, bool loop) {
    tell({AudioRequest::Op::PlayMusic, file, loop});
    // Kept before the file is looked up, so backgroundMusic() also names music that could not be
    // found.
    backgroundMusic_ = file;
    std::string path;
    if (resolve(file, path)) device_->playMusic(path, loop);
}

void AudioService::pauseBackgroundMusic() {
    tell({AudioRequest::Op::PauseMusic, {}});
    device_->pauseMusic();
}

void AudioService::resumeBackgroundMusic() {
    tell({AudioRequest::Op::ResumeMusic, {}});
    device_->resumeMusic();
}

void AudioService::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    tell({AudioRequest::Op::PlayEffect, file, loop, pitch, pan, gain});
    std::string path;
    if (resolve(file, path)) device_->playEffect(path, loop, pitch, pan, gain);
}

void AudioService::pauseAllEffects() {
    tell({AudioRequest::Op::PauseAllEffects, {}});
    device_->pauseAllEffects();
}

void AudioService::resumeAllEffects() {
    tell({AudioRequest::Op::ResumeAllEffects, {}});
    device_->resumeAllEffects();
}

void AudioService::setEffectsVolume(float volume) {
    AudioRequest request{AudioRequest::Op::SetEffectsVolume, {}};
    request.value = volume;
    tell(request);
    // NaN is tested first because clamp would let it through. A volume of 1.7 becomes 1 and -0.2
    // becomes 0, while observers were told the raw number.
    effectsVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    device_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
