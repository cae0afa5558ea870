// ScriptTarget: what a script drives - the headless host (stepped time) or the desktop
// player (real time, a real window). The runner's commands mean the same on both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/debug/Recorder.h"
#include "engine/director/Director.h"
#include "engine/image/Image.h"
#include "engine/input/Listeners.h"

namespace runner {

class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void advance(double seconds) = 0;
    virtual void step(int frames) = 0;
    virtual void touchDown(float x, float y) = 0;
    virtual void touchMove(float x, float y) = 0;
    virtual void touchUp(float x, float y) = 0;
    virtual void keyDown(engine::KeyCode key) = 0;
    virtual void keyUp(engine::KeyCode key) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    // The GL context taken and a new one made between two frames; empty, or why not.
    virtual std::string loseContext() { return "lose-context: this host cannot drop its GL context"; }
    // The frame as shown, first row at the top.
    virtual engine::Image screenshot() = 0;
    virtual engine::Director& director() = 0;
    virtual engine::Recorder& records() = 0;
    // The game's saved-state record now (empty when the game keeps none).
    virtual std::vector<std::uint8_t> savedState() = 0;
    // True once the game has ended itself (the back key on the title, a closed window): no
    // command after that has a game to act on.
    virtual bool ended() const { return false; }
};

}  // namespace runner

#include "platform/core/HostCore.h"

namespace runner {

// The part of a script target that every host does the same way: input, lifecycle, the
// picture and the records go straight to the host core. Targets add only how time passes.
class CoreScriptTarget : public ScriptTarget {
public:
    explicit CoreScriptTarget(core::HostCore& core) : core_(core) {}
    void touchDown(float x, float y) override { core_.touchBegan(0, {x, y}); }
    void touchMove(float x, float y) override { core_.touchMoved(0, {x, y}); }
    void touchUp(float x, float y) override { core_.touchEnded(0, {x, y}); }
    void keyDown(engine::KeyCode key) override { core_.keyPressed(key); }
    void keyUp(engine::KeyCode key) override { core_.keyReleased(key); }
    void background() override { core_.background(); }
    void foreground() override { core_.foreground(); }
    engine::Image screenshot() override { return core_.screenshot(); }
    engine::Director& director() override { return core_.director(); }
    engine::Recorder& records() override { return *core_.recorder(); }
    std::vector<std::uint8_t> savedState() override { return core_.saveState(); }

protected:
    core::HostCore& core_;
};

}  // namespace runner
