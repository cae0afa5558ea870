// PlayerHostMethods: the game's six host methods as the desktop player answers them - the
// names and signatures come from the game's bridge, the bodies from the desktop platform.
// The camera saves the photo into the pictures folder, share says where the photo is, the
// back key on the title ends the game, and the rest say what a phone would show.
#pragma once

#include <functional>
#include <string>

#include "engine/host/TableHostBridge.h"
#include "game/AdCall_Jni.h"
#include "platform/desktop/DesktopHostMethods.h"

namespace player {

inline void definePlayerHostMethods(engine::TableHostBridge& bridge, const std::string& writableDir,
                                    std::function<void()> quit) {
    const std::string photo = writableDir + "/" + game::kCaptureFile;
    for (const game::HostMethodSignature& m : game::kHostMethods) {
        engine::HostHandler body;
        switch (m.method) {
            case game::HostMethod::ShowInterstitial:
                body = [](const engine::HostArgs&) { desktop::announce("a full-screen ad would show now"); };
                break;
            case game::HostMethod::SaveImage:
                body = [photo](const engine::HostArgs&) { desktop::saveToPictures(photo); };
                break;
            case game::HostMethod::ShareImage:
                body = [photo](const engine::HostArgs&) { desktop::sharePicture(photo); };
                break;
            case game::HostMethod::MoreGames:
                body = [](const engine::HostArgs&) { desktop::announce("more games would open now"); };
                break;
            case game::HostMethod::RateGame:
                body = [](const engine::HostArgs&) { desktop::announce("the store's rating page would open now"); };
                break;
            case game::HostMethod::BackButton:
                body = [quit](const engine::HostArgs&) {
                    desktop::announce("back on the title: the game ends");
                    if (quit) quit();
                };
                break;
        }
        bridge.define(m.name, m.signature, std::move(body));
    }
}

}  // namespace player
