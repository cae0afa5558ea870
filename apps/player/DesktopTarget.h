// DesktopTarget: the script target on the desktop player - real time in a real window.
// `wait S` runs real frames with vsync until S seconds of wall time have passed, so a person
// can watch; a screenshot is the frame as shown, drawn again off-screen. Once the game has
// ended (window closed, back key on the title) the remaining commands find no frames to run.
#pragma once

#include <SDL_timer.h>

#include "apps/runner/ScriptTarget.h"
#include "platform/desktop/DesktopHost.h"

namespace player {

class DesktopTarget final : public runner::CoreScriptTarget {
public:
    explicit DesktopTarget(desktop::DesktopHost& host) : CoreScriptTarget(host.core()), host_(host) {}

    void advance(double seconds) override {
        std::uint64_t frequency = SDL_GetPerformanceFrequency();
        std::uint64_t end = SDL_GetPerformanceCounter() + static_cast<std::uint64_t>(seconds * static_cast<double>(frequency));
        while (SDL_GetPerformanceCounter() < end && host_.runFrame()) {}
    }
    void step(int frames) override {
        for (int i = 0; i < frames && host_.runFrame(); ++i) {}
    }
    std::string loseContext() override {
        std::string error = host_.loseContext();
        return error.empty() ? error : "lose-context: " + error;
    }

private:
    desktop::DesktopHost& host_;
};

}  // namespace player
