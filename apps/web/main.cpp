// The web app: the game in a browser page. The web host does the page's part; here the
// game's host methods get what they mean on the web:
//   camera (SaveImageAndroidJNI)  the photo downloads as a PNG file
//   share (shareGame)             the system's share sheet where the browser offers it,
//                                 else the same download
//   more games, rate              a line in the console (there is no store to open)
//   full-screen ad                nothing visible (a line in the console)
//   back key on the title         nothing: a page cannot close itself
// Opened with ?record, the page keeps the core's records for tests (Module.bride.records).
#include <string>

#include "engine/base/Log.h"
#include "engine/host/TableHostBridge.h"
#include "game/AdCall_Jni.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebPage.h"

namespace {

constexpr const char* kPhotoTitle = "My bride - Bride Dress Up";

engine::MemberList gameState() {
    return {{"MUSIC", MUSIC},
            {"SELECTED_CHAR", SELECTED_CHAR},
            {"BRIDGE_HAIR", BRIDGE_HAIR},
            {"BRIDGE_EYES", BRIDGE_EYES},
            {"BRIDGE_EYEBROW", BRIDGE_EYEBROW},
            {"BRIDGE_EYELESH", BRIDGE_EYELESH},
            {"BRIDGE_EYESHADOW", BRIDGE_EYESHADOW},
            {"BRIDGE_LIPS", BRIDGE_LIPS},
            {"BRIDGE_BLUZER", BRIDGE_BLUZER},
            {"BRIDGE_EARINGS", BRIDGE_EARINGS}};
}

class WebHostMethods {
public:
    explicit WebHostMethods(std::string writableDir) : photo_(std::move(writableDir) + "/Image_Save.png") {}

    void define(engine::TableHostBridge& bridge) {
        bridge.define("showInterstitial", "()V", [](const engine::HostArgs&) {
            engine::logDebugLine("host: a full-screen ad would show now");
        });
        bridge.define("OpenMoreGame", "()V", [](const engine::HostArgs&) {
            engine::logDebugLine("host: more games would open now");
        });
        bridge.define("openRateGame", "()V", [](const engine::HostArgs&) {
            engine::logDebugLine("host: the store's rating page would open now");
        });
        bridge.define("SaveImageAndroidJNI", "(Z)V", [this](const engine::HostArgs&) { save(); });
        bridge.define("shareGame", "(Z)V", [this](const engine::HostArgs&) { share(); });
        bridge.define("BackButtonClicked", "()V", [](const engine::HostArgs&) {});
    }

private:
    // Numbered, so a browser that does not number repeated downloads keeps every photo.
    std::string nextName() { return "bride-dress-up-" + std::to_string(++photos_) + ".png"; }

    void save() {
        std::string name = nextName();
        if (web::downloadFile(photo_, name))
            engine::logDebugLine("host: the picture downloads as " + name);
        else
            engine::logDebugLine("host: picture not saved: " + photo_ + " cannot be read");
    }

    void share() {
        if (!web::shareFile(photo_, nextName(), kPhotoTitle))
            engine::logDebugLine("host: picture not shared: " + photo_ + " cannot be read");
    }

    std::string photo_;
    int photos_ = 0;
};

}  // namespace

int main() {
    // The page's loop outlives main(), so everything it uses is static.
    static web::WebHost host({.record = web::pageQueryHas("record")});
    static engine::TableHostBridge bridge(game::kHostActivityClass);
    static WebHostMethods methods(host.options().writableDir);
    methods.define(bridge);
    host.setDumpState(gameState);
    host.start(bride_entry_hook, bridge);
    return 0;
}
