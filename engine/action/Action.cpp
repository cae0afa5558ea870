/*
 * Turns frame times into node changes: TimedAction::step adds dt to elapsed_, makes a fraction of
 * the length from it and hands that to update, which sets the node's state from values captured in
 * start. start must therefore come before step or update, as it also sets target_. Sequence,
 * RepeatForever and EaseBackInOut own inner actions and drive them through these same calls.
 */
#include "engine/action/Action.h"

#include <algorithm>
#include <cmath>  // Required for: std::fmod
#include <cstdio>

#include "engine/scene/Node.h"

namespace engine {
namespace {

std::string numbers(std::initializer_list<float> values) {
    std::string out;
    char buffer[32];
    for (float v : values) {
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
        if (!out.empty()) out += ",";
        out += buffer;
    }
    return out;
}

}  // namespace

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

void TimedAction::step(float dt) {
    elapsed_ += dt;
    float t = duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f;
    update(t);
}

// The cast holds because clone() of a timed action returns a timed action, which a new subclass
// must keep to.
std::unique_ptr<TimedAction> TimedAction::cloneTimed() const {
    std::unique_ptr<Action> copy = clone();
    return std::unique_ptr<TimedAction>(static_cast<TimedAction*>(copy.release()));
}

void MoveTo::start(Node* target) {
    TimedAction::start(target);
    from_ = target->position();
}

// t can leave 0..1 under EaseBackInOut: from 100 to 300, 0.25 gives 150 and 1.1 gives 320.
void MoveTo::update(float t) {
    target_->setPosition({from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t});
}

std::string MoveTo::describe() const { return "moveTo(" + numbers({to_.x, to_.y, duration_}) + ")"; }

void ScaleTo::start(Node* target) {
    TimedAction::start(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(fromX_ + (toX_ - fromX_) * t);
    target_->setScaleY(fromY_ + (toY_ - fromY_) * t);
}

std::string ScaleTo::describe() const { return "scaleTo(" + numbers({toX_, toY_, duration_}) + ")"; }

static float totalDuration(const std::vector<std::unique_ptr<TimedAction>>& steps) {
    float total = 0;
    for (const auto& s : steps) total += s->duration();
    return total;
}

// The base is initialised before steps_, so the lengths are summed while the vector still holds
// its steps.
Sequence::Sequence(std::vector<std::unique_ptr<TimedAction>> steps)
    : TimedAction(totalDuration(steps)), steps_(std::move(steps)) {}

void Sequence::start(Node* target) {
    TimedAction::start(target);
    // Cleared on each start, so a sequence inside RepeatForever plays all its steps again.
    started_.assign(steps_.size(), false);
    finished_.assign(steps_.size(), false);
}

void Sequence::update(float t) {
    // Each step starts from where the previous one left the node, so steps are started
    // lazily at their own moment and the previous step is always driven to its end first.
    double now = static_cast<double>(t) * duration_;
    // With steps of 1 s and 2 s, t = 0.5 gives now = 1.5: the first step is finished and the
    // second gets (1.5 - 1) / 2 = 0.25.
    double begin = 0;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        TimedAction& s = *steps_[i];
        double end = begin + s.duration();
        // An easing can pass a negative t; now is then below 0 and not even the first step starts.
        if (now < begin && !(t >= 1.0f)) break;
        if (!started_[i]) {
            s.start(target_);
            started_[i] = true;
        }
        bool last = i + 1 == steps_.size();
        if (now >= end || (last && t >= 1.0f)) {
            if (!finished_[i]) {
                s.update(1.0f);
                finished_[i] = true;
            }
        } else {
            s.update(s.duration() > 0 ? static_cast<float>((now - begin) / s.duration()) : 1.0f);
            break;
        }
        begin = end;
    }
}

std::unique_ptr<Action> Sequence::clone() const {
    std::vector<std::unique_ptr<TimedAction>> copies;
    for (const auto& s : steps_) copies.push_back(s->cloneTimed());
    return std::make_unique<Sequence>(std::move(copies));
}

std::string Sequence::describe() const {
    std::string out = "sequence(";
    for (std::size_t i = 0; i < steps_.size(); ++i) out += (i ? "," : "") + steps_[i]->describe();
    return out + ")";
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    inner_->start(target);
}

void RepeatForever::step(float dt) {
    // A zero length would never use up the remaining time, and the loop below would not end.
    if (inner_->duration() <= 0) {
        inner_->update(1.0f);
        return;
    }
    // For a length of 2 and dt of 11, 1 + 2 = 3 s are played; the 8 s dropped are whole rounds, so
    // the phase is kept.
    double remaining = dt;
    // Bounded: a frame longer than many rounds only replays the last round.
    if (remaining > inner_->duration() * 4.0) remaining = std::fmod(remaining, inner_->duration()) + inner_->duration();
    while (remaining > 0) {
        double left = inner_->duration() - inner_->elapsed();
        if (remaining < left) {
            inner_->step(static_cast<float>(remaining));
            return;
        }
        inner_->step(static_cast<float>(left));
        // Narrowing left to float can leave the step just short of its end, so the end is set
        // outright.
        inner_->update(1.0f);
        remaining -= left;
        inner_->start(target_);
    }
}

// Both halves meet at 0.5; an input of 0.25 gives about -0.1 and 0.75 about 1.1.
float easeBackInOut(float time) {
    const double overshoot = 1.70158 * 1.525;
    double t = time * 2.0;
    if (t < 1.0) return static_cast<float>((t * t * ((overshoot + 1) * t - overshoot)) / 2.0);
    t -= 2.0;
    return static_cast<float>((t * t * ((overshoot + 1) * t + overshoot)) / 2.0 + 1.0);
}

// The inner action captures its start values here, but its own clock stays at 0: this wrapper
// keeps the time.
void EaseBackInOut::start(Node* target) {
    TimedAction::start(target);
    inner_->start(target);
}

}  // namespace engine
