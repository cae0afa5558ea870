// ScriptTarget: what a script drives - the headless host (stepped time) or the desktop
// player (real time, a real window). The runner's commands mean the same on both.
#pragma once

#include <string>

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
    // The frame as shown, first row at the top.
    virtual engine::Image screenshot() = 0;
    virtual engine::Director& director() = 0;
    virtual engine::Recorder& records() = 0;
};

}  // namespace runner

namespace runner {

// The part of a script target that every host does the same way: input, lifecycle, the
// picture and the records go straight to the host. Targets add only how time passes.
template <class Host>
class HostScriptTarget : public ScriptTarget {
public:
    explicit HostScriptTarget(Host& host) : host_(host) {}
    void touchDown(float x, float y) override { host_.touchDown(x, y); }
    void touchMove(float x, float y) override { host_.touchMove(x, y); }
    void touchUp(float x, float y) override { host_.touchUp(x, y); }
    void keyDown(engine::KeyCode key) override { host_.keyDown(key); }
    void keyUp(engine::KeyCode key) override { host_.keyUp(key); }
    void background() override { host_.background(); }
    void foreground() override { host_.foreground(); }
    engine::Image screenshot() override { return host_.screenshot(); }
    engine::Director& director() override { return host_.director(); }
    engine::Recorder& records() override { return host_.records(); }

protected:
    Host& host_;
};

}  // namespace runner
