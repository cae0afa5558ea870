// The desktop host's pieces on their own: the sound device's failure paths and the save
// into the pictures folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/debug/Recorder.h"
#include "platform/desktop/DesktopHostMethods.h"
#include "platform/desktop/SdlMixerAudioDevice.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test runs side by side apart, and clearing first removes anything an
// earlier process with the same id left behind.
fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("bride-desktop-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts lines, not occurrences: a line that holds the text twice still counts once.
long linesMentioning(const engine::Recorder& records, const std::string& text) {
    return std::count_if(records.log.begin(), records.log.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// SDL reads the driver name when the device opens, so each test sets its own.
class SoundDevice : public ::testing::Test {
protected:
    // The 1 overwrites a driver already set in the environment. Call this before constructing the
    // device.
    void useDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SoundDevice, AFileThatCannotBeDecodedIsLoggedOnceByNameAndStaysSilent) {
    useDriver("dummy");
    fs::path dir = freshDir("decode");
    fs::path effect = dir / "not-an-effect.mp3", music = dir / "not-music.mp3";
    writeFile(effect, "this is no sound at all");
    writeFile(music, "nor is this");
    // Made before the device, so that messages logged while the device opens can be counted too.
    engine::Recorder records;
    desktop::SdlMixerAudioDevice device;
    ASSERT_TRUE(device.isOpen());
    // Three rounds try each bad file three times, yet one log line for each is expected below, so
    // a repeated failure must stay quiet.
    for (int i = 0; i < 3; ++i) {
        device.playEffect(effect.string(), false, 1.0f, 0.0f, 1.0f);
        device.playMusic(music.string(), true);
    }
    // No music ever started, so these calls check that pausing and resuming nothing does no harm.
    device.pauseMusic();
    device.resumeMusic();
    EXPECT_EQ(linesMentioning(records, effect.string()), 1);
    EXPECT_EQ(linesMentioning(records, music.string()), 1);
    fs::remove_all(dir);
}

TEST_F(SoundDevice, WithNoSoundDeviceEveryCallIsSilentAndSaidOnce) {
    useDriver("no-such-driver");
    engine::Recorder records;
    desktop::SdlMixerAudioDevice device;
    EXPECT_FALSE(device.isOpen());
    device.playMusic("/nowhere/BG.mp3", true);
    device.playEffect("/nowhere/Tap_Sound.mp3", false, 1.0f, 0.0f, 1.0f);
    device.pauseAllEffects();
    device.resumeAllEffects();
    device.setEffectsVolume(0.5f);
    // A second device fails to open in the same process, and the message must still appear only
    // once in total.
    desktop::SdlMixerAudioDevice again;
    EXPECT_EQ(linesMentioning(records, "no sound device"), 1);
    // With no device, the file names must not reach the log at all, not even as files that could
    // not be found.
    EXPECT_EQ(linesMentioning(records, "/nowhere/"), 0);
}

TEST(SaveToPictures, EachSaveGetsAFreshNameAndNoneIsReplaced) {
    fs::path dir = freshDir("pictures");
    fs::path source = dir / "Image_Save.png", pictures = dir / "Pictures" / "nested";
    fs::create_directories(pictures);
    // Takes number 1 in advance, so the two saves below have to move on to 2 and 3.
    writeFile(pictures / "bride-dress-up-1.png", "a picture the player already had");
    std::string error;

    writeFile(source, "first");
    std::string first = desktop::copyIntoFreshName(source.string(), pictures.string(), error);
    // The source is overwritten between the saves. Reading "first" back later shows that the saved
    // picture is a copy, independent of the source.
    writeFile(source, "second");
    std::string second = desktop::copyIntoFreshName(source.string(), pictures.string(), error);

    EXPECT_EQ(first, (pictures / "bride-dress-up-2.png").string()) << error;
    EXPECT_EQ(second, (pictures / "bride-dress-up-3.png").string()) << error;
    EXPECT_EQ(readFile(pictures / "bride-dress-up-1.png"), "a picture the player already had");
    EXPECT_EQ(readFile(first), "first");
    EXPECT_EQ(readFile(second), "second");
    // Nothing but the pictures is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()), 3);
    fs::remove_all(dir);
}

// The source is never written here. The call must return an empty name and give an error that
// mentions the source file.
TEST(SaveToPictures, NoCapturedPictureSaysWhyAndWritesNothing) {
    fs::path dir = freshDir("nothing");
    std::string error;
    EXPECT_EQ(desktop::copyIntoFreshName((dir / "Image_Save.png").string(), (dir / "Pictures").string(), error), "");
    EXPECT_NE(error.find("Image_Save.png"), std::string::npos);
    // Number 1 is the name a first save would get, so its absence shows that no empty picture was
    // left under it.
    EXPECT_FALSE(fs::exists(dir / "Pictures" / "bride-dress-up-1.png"));
    fs::remove_all(dir);
}

}  // namespace
