// HeadlessTarget: the script target on the headless host.
#pragma once

#include "apps/runner/ScriptTarget.h"
#include "platform/headless/HeadlessHost.h"

namespace runner {

class HeadlessTarget final : public ScriptTarget {
public:
    explicit HeadlessTarget(headless::HeadlessHost& host) : host_(host) {}
    void advance(double seconds) override { host_.advance(seconds); }
    void step(int frames) override { host_.step(frames); }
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

private:
    headless::HeadlessHost& host_;
};

}  // namespace runner
