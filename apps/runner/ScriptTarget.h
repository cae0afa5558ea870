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
