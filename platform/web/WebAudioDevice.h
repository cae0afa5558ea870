// WebAudioDevice: the web host's sound - Web Audio playing the game's MP3 files, decoded by
// the browser (decodeAudioData) from the files the page put in the file system.
//
// Usage: make one before launching the core and hand it over as the audio device. The
// JavaScript half (web_audio.js) owns one AudioContext; browsers keep it suspended until
// the person first touches, clicks or presses a key on the page, and it is resumed then.
// The background music is one looping voice of its own: pausing remembers where it was,
// resuming goes on from there. Each effect plays on a voice of its own (a source and a
// gain), so effects overlap and never take the music's place; a finished voice is let go.
// A request made while its file still decodes plays as soon as it is decoded. A file that
// cannot be decoded is logged once by name and then stays silent. The effects volume and
// each effect's gain are clamped to 0..1, pan to -1..1.
// Does not: change pitch beyond the playback rate, or stream (every sound is decoded whole,
// once, and kept: the game has a handful of short ones and one music file).
#pragma once

#include <string>

#include "engine/audio/AudioDevice.h"

namespace web {

class WebAudioDevice final : public engine::AudioDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // False when the browser has no Web Audio (everything is then silent, logged once).
    bool isOpen() const { return open_; }

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    bool open_ = false;
};

}  // namespace web
