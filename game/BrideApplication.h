// BrideApplication: the game's application object. The entry hook creates exactly one
// when the library is loaded; it fixes the design space, starts the music and shows the
// title, and stops and starts the engine as the app goes to the background and back.
// It also keeps the game's state for a host whose process may be killed: saveState() is
// the record of the screen the player is on (game/SavedState.h); a record handed to
// restoreState() before launch opens that screen as it was instead of the title, and a
// record it cannot read is logged once and changes nothing (the title, as on any launch).
#pragma once

#include <optional>

#include "engine/director/Application.h"
#include "game/SavedState.h"

class BrideApplication final : public engine::Application {
public:
    ~BrideApplication() override;
    bool onLaunched() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void initGlContextAttributes() override;
    std::vector<std::uint8_t> saveState() const override;
    void restoreState(std::span<const std::uint8_t> record) override;

private:
    void launchWhereThePlayerWas(const game::SavedState& state);

    std::optional<game::SavedState> restored_;
};

// The entry hook, called once by the host when it loads the library, with the JNI
// environment of the loading thread (null on hosts without a JVM).
extern "C" void bride_entry_hook(void* jniEnv);
