// Application: the base of the game's one application object, which the host drives.
//
// Usage: the game derives one class and creates it once (its entry hook does, when the
// library is loaded); the constructor records it as the process's instance. The host then
// asks, in this order: initGlContextAttributes() before it makes its GL context,
// onLaunched() once the view exists, and onEnterBackground()/onEnterForeground() as the app
// is hidden and shown. The object is never deleted by the engine.
// A host whose process may be killed in the background (Android) asks saveState() for a
// small record of where the player is and keeps it; when the system recreates the host
// with that record, it hands it to restoreState() before onLaunched(), and the game opens
// where the player was instead of at its first screen.
// Does not: run a loop or create the view - hosts do; store the record anywhere.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/ProcessState.h"

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();

    virtual bool onLaunched() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
    virtual void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    virtual void initGlContextAttributes() {}
    // The game's state as bytes, on the engine's thread after onLaunched(); empty when the
    // game keeps nothing.
    virtual std::vector<std::uint8_t> saveState() const { return {}; }
    // A record from saveState() of an earlier process, before onLaunched(). A record the
    // game cannot read is its own business (it starts as on a fresh launch).
    virtual void restoreState(std::span<const std::uint8_t> /*record*/) {}

    double animationInterval() const { return animationInterval_; }

    static Application* instance();
    static void setGlContextAttributes(const GlContextAttributes& attributes);
    static GlContextAttributes glContextAttributes();
    // The six attributes in the order hosts hand them to their GL layer.
    static void glContextAttributesAsInts(int out[6]);

private:
    double animationInterval_ = 1.0 / 60.0;
};

}  // namespace engine
