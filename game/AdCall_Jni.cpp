/*
 * Turns each static call into one lookup and one void call on the host activity, through the
 * engine that is current at that moment. With no current engine, or no such method, the call is
 * dropped silently.
 */
#include "game/AdCall_Jni.h"

#include <optional>

#include "engine/director/Engine.h"

namespace {

using game::HostMethod;

void callHost(HostMethod which, std::optional<bool> argument = std::nullopt) {
    engine::Engine* engine = engine::Engine::current();
    if (!engine) return;
    const game::HostMethodSignature& method = game::hostMethod(which);
    auto found = engine->host().findStaticMethod(game::kHostActivityClass, method.name, method.signature);
    if (!found) return;
    // Tests whether an argument was given, not its value: false must still go to the method looked
    // up as (Z)V.
    if (argument)
        found->callVoid(*argument);
    else
        found->callVoid();
    found->releaseClass();
}

}  // namespace

void AdCall_Jni::showFullScreenAd() { callHost(HostMethod::ShowInterstitial); }
void AdCall_Jni::SaveImageToJNI(bool saved) { callHost(HostMethod::SaveImage, saved); }
void AdCall_Jni::ShareImageToJNI(bool shared) { callHost(HostMethod::ShareImage, shared); }
void AdCall_Jni::MoreGame() { callHost(HostMethod::MoreGames); }
void AdCall_Jni::RateGame() { callHost(HostMethod::RateGame); }
void AdCall_Jni::BackButtonClicked() { callHost(HostMethod::BackButton); }
