// Actions: things a node does over time - move, scale, in sequence, for ever, eased.
//
// Usage: node->runAction(MoveTo::create(1.0f, {384, 480})); several actions on one node run
// side by side, each stepped once a frame by the director with the frame's time. Wrap a
// timed action in EaseBackInOut or put timed actions in a Sequence; RepeatForever restarts
// its inner action, carrying over the time that ran past its end so no frame is lost.
// An action belongs to the node that runs it and dies with it; nodes know actions only as
// the ActionBase they are built on.
// Does not: rotate, tint, call back, or run on its own without a node.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/ActionBase.h"

namespace engine {

class Node;

class Action : public ActionBase {
public:
    void start(Node* target) override { target_ = target; }
    virtual std::unique_ptr<Action> clone() const = 0;
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;
};

// An action with a length: update(t) is called with the fraction 0..1 of that length.
class TimedAction : public Action {
public:
    explicit TimedAction(float duration) : duration_(duration > 0 ? duration : 0) {}
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    float duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    virtual void update(float t) = 0;
    std::unique_ptr<TimedAction> cloneTimed() const;

protected:
    float duration_;
    double elapsed_ = 0;
};

class MoveTo final : public TimedAction {
public:
    MoveTo(float duration, Vec2 to) : TimedAction(duration), to_(to) {}
    static std::unique_ptr<MoveTo> create(float duration, Vec2 to) {
        return std::make_unique<MoveTo>(duration, to);
    }
    void start(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return create(duration_, to_); }
    std::string describe() const override;

private:
    Vec2 from_;
    Vec2 to_;
};

class ScaleTo final : public TimedAction {
public:
    ScaleTo(float duration, float sx, float sy) : TimedAction(duration), toX_(sx), toY_(sy) {}
    static std::unique_ptr<ScaleTo> create(float duration, float sx, float sy) {
        return std::make_unique<ScaleTo>(duration, sx, sy);
    }
    void start(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return create(duration_, toX_, toY_); }
    std::string describe() const override;

private:
    float fromX_ = 1, fromY_ = 1;
    float toX_, toY_;
};

class Sequence final : public TimedAction {
public:
    explicit Sequence(std::vector<std::unique_ptr<TimedAction>> steps);
    template <class... A>
    static std::unique_ptr<Sequence> create(std::unique_ptr<A>... steps) {
        std::vector<std::unique_ptr<TimedAction>> all;
        (all.push_back(std::move(steps)), ...);
        return std::make_unique<Sequence>(std::move(all));
    }
    void start(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override;
    std::string describe() const override;

private:
    std::vector<std::unique_ptr<TimedAction>> steps_;
    std::vector<bool> started_;
    std::vector<bool> finished_;
};

class RepeatForever final : public Action {
public:
    explicit RepeatForever(std::unique_ptr<TimedAction> inner) : inner_(std::move(inner)) {}
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<TimedAction> inner) {
        return std::make_unique<RepeatForever>(std::move(inner));
    }
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    std::unique_ptr<Action> clone() const override { return create(inner_->cloneTimed()); }
    std::string describe() const override { return "repeatForever(" + inner_->describe() + ")"; }

private:
    std::unique_ptr<TimedAction> inner_;
};

// The standard back ease-in-out: dips back before it sets off and overshoots before it
// settles, with overshoot s = 1.70158 * 1.525.
float easeBackInOut(float t);

class EaseBackInOut final : public TimedAction {
public:
    explicit EaseBackInOut(std::unique_ptr<TimedAction> inner)
        : TimedAction(inner->duration()), inner_(std::move(inner)) {}
    static std::unique_ptr<EaseBackInOut> create(std::unique_ptr<TimedAction> inner) {
        return std::make_unique<EaseBackInOut>(std::move(inner));
    }
    void start(Node* target) override;
    void update(float t) override { inner_->update(easeBackInOut(t)); }
    std::unique_ptr<Action> clone() const override { return create(inner_->cloneTimed()); }
    std::string describe() const override { return "easeBackInOut(" + inner_->describe() + ")"; }

private:
    std::unique_ptr<TimedAction> inner_;
};

}  // namespace engine
