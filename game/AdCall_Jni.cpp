#include "game/AdCall_Jni.h"

#include <optional>

#include "engine/director/Engine.h"

namespace {

void callHost(const char* method, const char* signature, std::optional<bool> argument = std::nullopt) {
    engine::Engine* engine = engine::Engine::current();
    if (!engine) return;
    auto found = engine->host().findStaticMethod(game::kHostActivityClass, method, signature);
    if (!found) return;
    if (argument)
        found->callVoid(*argument);
    else
        found->callVoid();
    found->releaseClass();
}

}  // namespace

void AdCall_Jni::showFullScreenAd() { callHost("showInterstitial", "()V"); }
void AdCall_Jni::SaveImageToJNI(bool saved) { callHost("SaveImageAndroidJNI", "(Z)V", saved); }
void AdCall_Jni::ShareImageToJNI(bool shared) { callHost("shareGame", "(Z)V", shared); }
void AdCall_Jni::MoreGame() { callHost("OpenMoreGame", "()V"); }
void AdCall_Jni::RateGame() { callHost("openRateGame", "()V"); }
void AdCall_Jni::BackButtonClicked() { callHost("BackButtonClicked", "()V"); }
