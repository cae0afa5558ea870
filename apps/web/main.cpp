// The web app: the game in a browser page. The web host does the page's part; here the
// game's host methods get what they mean on the web:
//   camera (SaveImageAndroidJNI)  the photo downloads as a PNG file
//   share (shareGame)             the system's share sheet where the browser offers it,
//                                 else the same download
//   more games, rate              a line in the console (there is no store to open)
//   full-screen ad                nothing visible (a line in the console)
//   back key on the title         nothing: a page cannot close itself
// Opened with ?record, the page keeps the core's records for tests (Module.bride.records).
// Opened with ?record-input, it records what the person plays for the headless runner
// (fixed 1/60 s frames); the page's Save recording button downloads bride-recording-N.txt
// and its dump bride-recording-N.txt.dump.json.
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

// The six host methods' names and signatures come from the game's bridge; the bodies are
// the web page's.
class WebHostMethods {
public:
    explicit WebHostMethods(const std::string& writableDir) : photo_(writableDir + "/" + game::kCaptureFile) {}

    void define(engine::TableHostBridge& bridge) {
        for (const game::HostMethodSignature& m : game::kHostMethods) bridge.define(m.name, m.signature, body(m.method));
    }

private:
    engine::HostHandler body(game::HostMethod method) {
        switch (method) {
            case game::HostMethod::ShowInterstitial:
                return [](const engine::HostArgs&) { engine::logDebugLine("host: a full-screen ad would show now"); };
            case game::HostMethod::SaveImage: return [this](const engine::HostArgs&) { save(); };
            case game::HostMethod::ShareImage: return [this](const engine::HostArgs&) { share(); };
            case game::HostMethod::MoreGames:
                return [](const engine::HostArgs&) { engine::logDebugLine("host: more games would open now"); };
            case game::HostMethod::RateGame:
                return [](const engine::HostArgs&) { engine::logDebugLine("host: the store's rating page would open now"); };
            case game::HostMethod::BackButton: return [](const engine::HostArgs&) {};
        }
        return nullptr;
    }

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
    static web::WebHost host({.record = web::pageQueryHas("record"),
                              .recordInput = web::pageQueryHas("record-input"),
                              .recordingFileStem = "bride-recording"});
    static engine::TableHostBridge bridge(game::kHostActivityClass);
    static WebHostMethods methods(host.options().writableDir);
    methods.define(bridge);
    host.setDumpState(game::gameStateMembers);
    host.start(bride_entry_hook, bridge);
    return 0;
}
