// DesktopTarget: the script target on the desktop player - real time in a real window.
// `wait S` runs real frames with vsync until S seconds of game time have passed, so a person
// can watch; a screenshot is the frame as shown, drawn again off-screen. Once the game has
// ended (window closed, back key on the title) the runner stops at the next command.
#pragma once

#include <SDL_timer.h>

#include "apps/runner/ScriptTarget.h"
#include "platform/desktop/DesktopHost.h"

namespace player {

class DesktopTarget final : public runner::CoreScriptTarget {
public:
    explicit DesktopTarget(desktop::DesktopHost& host) : CoreScriptTarget(host.core()), host_(host) {}

    // Real frames until `seconds` of the game's own time have passed: on an idle machine
    // that is as much wall time, and on a loaded one (frames slower than the clock's
    // largest step) the script still finds the game where the headless runner would. While
    // the game stands still (in the background) wall time counts instead.
    void advance(double seconds) override {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        double passed = 0;
        while (passed < seconds && host_.running()) {
            double gameBefore = host_.director().time();
            std::uint64_t wallBefore = SDL_GetPerformanceCounter();
            if (!host_.runFrame()) break;
            double game = host_.director().time() - gameBefore;
            passed += game > 0 ? game : static_cast<double>(SDL_GetPerformanceCounter() - wallBefore) / frequency;
        }
    }
    void step(int frames) override {
        for (int i = 0; i < frames && host_.runFrame(); ++i) {}
    }
    std::string loseContext() override {
        std::string error = host_.loseContext();
        return error.empty() ? error : "lose-context: " + error;
    }
    bool ended() const override { return !host_.running(); }

private:
    desktop::DesktopHost& host_;
};

}  // namespace player
