// HeadlessTarget: the script target on the headless host - time passes in 1/60 s steps.
#pragma once

#include "apps/runner/ScriptTarget.h"
#include "platform/headless/HeadlessHost.h"

namespace runner {

class HeadlessTarget final : public CoreScriptTarget {
public:
    explicit HeadlessTarget(headless::HeadlessHost& host) : CoreScriptTarget(host.core()), host_(host) {}
    void advance(double seconds) override { host_.advance(seconds); }
    void step(int frames) override { host_.step(frames); }
    std::string loseContext() override {
        std::string error = host_.loseContext();
        return error.empty() ? error : "lose-context: " + error;
    }

private:
    headless::HeadlessHost& host_;
};

}  // namespace runner
