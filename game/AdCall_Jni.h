// AdCall_Jni: the one place that calls the host activity - ads, saving and sharing the
// picture, more games, rating and the title's back key. Static functions only, no state.
//
// Each call looks up one static method of the host activity class (JNI class path, name,
// signature), returns at once if the lookup failed, calls it and releases the class
// reference. Nobody waits for the host or reads a result.
#pragma once

namespace game {

// The host activity's JNI class path; every host answers for this class.
inline constexpr const char* kHostActivityClass = "org/bridedressup/game/BrideActivity";

}  // namespace game

class AdCall_Jni {
public:
    AdCall_Jni() = delete;

    static void showFullScreenAd();
    static void SaveImageToJNI(bool saved);
    static void ShareImageToJNI(bool shared);
    static void MoreGame();
    static void RateGame();
    static void BackButtonClicked();
};
