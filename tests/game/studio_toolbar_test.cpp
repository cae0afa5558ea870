// The tool menu and the back key: sound off and on (also across a restart), home, restart
// and back, with their sounds. The menu handles its own touches, so the layer never hears them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "tests/game/StudioFixture.h"

using studio_test::Studio;
using studio_test::StudioOptions;
using Strings = std::vector<std::string>;

namespace {

// Taps the tool menu's items or presses a key, then compares the audio calls in order, the MUSIC
// global, the music button's picture and the layer that is running afterwards. MUSIC outlives the
// scene, so a restarted studio takes its sound state from it and repeats the matching audio calls.
// Scene changes need time, so the tests advance the host by a second before they look at the new
// layer, and they forget old records before each action they judge.
const engine::ImageButton* musicItem(Studio& studio) {
    return dynamic_cast<const engine::ImageButton*>(studio.node("musicItem"));
}

void expectMusicButton(Studio& studio, const char* normal) {
    EXPECT_EQ(musicItem(studio)->picture(), normal);
    // The pressed image is the same with sound on or off; only the normal picture changes.
    EXPECT_EQ(musicItem(studio)->selectedImage()->picture(), "music_on.png");
}

}  // namespace

TEST(StudioToolbar, SoundOffAndOnAgainAcrossARestart) {
    Studio studio;
    studio.tap("musicItem");
    // The order matters: the tap is heard because its effect is played before the volume drops to
    // 0.
    EXPECT_EQ(studio.audio(), (Strings{"playEffect Tap_Sound.mp3", "pauseMusic", "setEffectsVolume 0"}));
    EXPECT_EQ(MUSIC, 0);
    expectMusicButton(studio, "music_off.png");
    EXPECT_TRUE(studio.logLines().empty()) << "the layer heard a tool-menu touch";

    studio.forget();
    // Kept for comparison only. The restart replaces this layer, so the pointer must not be
    // followed afterwards.
    DressUpScene* before = studio.layer();
    studio.tap("refreshItem");
    studio.host->advance(1.0);
    EXPECT_NE(studio.layer(), before);
    // No tap sound with sound off; the new studio keeps the music paused and silent.
    EXPECT_EQ(studio.audio(), (Strings{"pauseMusic", "setEffectsVolume 0"}));
    expectMusicButton(studio, "music_off.png");

    studio.forget();
    studio.tap("dressButton");
    // An empty list means the effect is not even requested, rather than played at volume 0.
    EXPECT_TRUE(studio.effects().empty());

    studio.forget();
    studio.tap("musicItem");
    // 5, as the game asks; the audio service keeps it within 0..1.
    EXPECT_EQ(studio.audio(), (Strings{"resumeMusic", "setEffectsVolume 5"}));
    EXPECT_FLOAT_EQ(studio.host->engine().audio().effectsVolume(), 1.0f);
    EXPECT_EQ(MUSIC, 1);
    expectMusicButton(studio, "music_on.png");

    studio.forget();
    studio.tap("dressButton");
    EXPECT_EQ(studio.effects(), Strings{"MakeUp_Items.mp3"});

    studio.forget();
    studio.tap("refreshItem");
    studio.host->advance(1.0);
    // With sound on, the tap is heard first and the new studio then asks for music and volume
    // again.
    EXPECT_EQ(studio.audio(), (Strings{"playEffect Tap_Sound.mp3", "resumeMusic", "setEffectsVolume 5"}));
}

// One way to leave the studio. finishFirst taps done beforehand, so a restart can be seen to undo
// the finish layout.
struct Leaving {
    const char* name;
    int music;
    bool finishFirst;
    const char* control;  // a tool-menu item, or "back" / "enter" for a key
    const char* nextClass;
    Strings effects;
};

class StudioLeaving : public ::testing::TestWithParam<Leaving> {};

TEST_P(StudioLeaving, GoesWhereItShouldWithItsSound) {
    const Leaving& c = GetParam();
    Studio studio({.setGlobals = [&c] { MUSIC = c.music; }});
    if (c.finishFirst) studio.tap("doneButton");
    studio.host->director().pause();  // restart must undo this
    // The done tap has its own Tap_Sound.mp3; left in the records it would make RestartSoundOn
    // count two sounds where one is expected.
    studio.forget();
    std::string control = c.control;
    if (control == "back" || control == "enter") {
        auto key = control == "back" ? engine::KeyCode::Back : engine::KeyCode::Enter;
        studio.host->keyDown(key);
        studio.host->keyUp(key);
    } else {
        studio.tap(control);
    }
    EXPECT_EQ(studio.effects(), c.effects);
    if (control == "refreshItem") {
        // Checked before the resume below, which would hide a restart that left the director
        // paused.
        EXPECT_FALSE(studio.host->director().isPaused());
    }
    // The other controls may leave the director paused, and the change of scene needs it running
    // to go through.
    studio.host->director().resume();
    DressUpScene* before = studio.layer();
    studio.host->advance(1.0);
    auto* layer = dynamic_cast<engine::Layer*>(studio.host->director().runningScene()->children().front().get());
    ASSERT_NE(layer, nullptr);
    // The class name tells which scene came up; for the enter key it must still be DressUpScene.
    EXPECT_STREQ(layer->className(), c.nextClass);
    if (control == "refreshItem") {
        EXPECT_NE(layer, before);
        // The design x of 700 times 0.75. In the case that finished first, this button had been
        // moved to 37500.
        EXPECT_EQ(studio.node("hairButton")->position().x, 525) << "a restart brings back the dressing layout";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, StudioLeaving,
    ::testing::Values(Leaving{"HomeSoundOn", 1, false, "homeItem", "HelloWorld", {"Tap_Sound.mp3"}},
                      Leaving{"HomeSoundOff", 0, false, "homeItem", "HelloWorld", {}},
                      Leaving{"RestartSoundOn", 1, true, "refreshItem", "DressUpScene", {"Tap_Sound.mp3"}},
                      Leaving{"RestartSoundOff", 0, false, "refreshItem", "DressUpScene", {}},
                      Leaving{"BackKeyInTheFinish", 1, true, "back", "Select_Charactor", {}},
                      Leaving{"OtherKeysStay", 1, false, "enter", "DressUpScene", {}}),
    [](const auto& info) { return std::string(info.param.name); });
