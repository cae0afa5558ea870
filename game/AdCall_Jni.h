// AdCall_Jni: the one place that calls the host activity - ads, saving and sharing the
// picture, more games, rating and the title's back key. Static functions only, no state.
//
// Each call looks up one static method of the host activity class (JNI class path, name,
// signature), returns at once if the lookup failed, calls it and releases the class
// reference. Nobody waits for the host or reads a result.
//
// Everything a host must know of the game is written here once: the activity's class
// path, the six methods with their signatures, and the picture file the camera and share
// buttons leave for the host. Hosts (apps/) take these names from here; the Java host
// activity declares the same six methods.
#pragma once

#include <array>

namespace game {

// The host activity's JNI class path; every host answers for this class.
inline constexpr const char* kHostActivityClass = "org/bridedressup/game/BrideActivity";

// The picture in the writable directory that the save and share calls leave for the host.
inline constexpr const char* kCaptureFile = "Image_Save.png";

// What each host method is for, so a host can give it its own meaning.
enum class HostMethod { ShowInterstitial, SaveImage, ShareImage, MoreGames, RateGame, BackButton };

struct HostMethodSignature {
    HostMethod method;
    const char* name;
    const char* signature;
};

inline constexpr std::array<HostMethodSignature, 6> kHostMethods{{
    {HostMethod::ShowInterstitial, "showInterstitial", "()V"},
    {HostMethod::SaveImage, "SaveImageAndroidJNI", "(Z)V"},
    {HostMethod::ShareImage, "shareGame", "(Z)V"},
    {HostMethod::MoreGames, "OpenMoreGame", "()V"},
    {HostMethod::RateGame, "openRateGame", "()V"},
    {HostMethod::BackButton, "BackButtonClicked", "()V"},
}};

constexpr const HostMethodSignature& hostMethod(HostMethod method) {
    for (const HostMethodSignature& m : kHostMethods)
        if (m.method == method) return m;
    return kHostMethods[0];
}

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
