/*
 * Carries one tween from its delay through its passes to its stop. Advance adds frame time to
 * elapsed, then Render finds the pass and position with Locate, eases them and hands the progress
 * to Apply. Natural ends and kills meet in Stop, which acts once per tween. Both run EnsureBegun
 * before asking for an end time, because a speed replaces the duration there.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Log.h"

#include <cmath>
#include <exception>

namespace engine::tween_detail {

// Exceptions end here, so Stop still runs OnKill after an OnComplete that threw, and the manager
// goes on to its next tween.
void Call(const std::function<void()>& callback, const char* what) {
    if (!callback) {
        return;
    }
    // A copy: the callback may replace itself.
    std::function<void()> run = callback;
    try {
        run();
    } catch (const std::exception& error) {
        Log::Error("tween {} callback threw: {}", what, error.what());
    } catch (...) {
        Log::Error("tween {} callback threw", what);
    }
}

void Core::Advance(double dt) {
    if (finished || paused) {
        return;
    }
    if (TargetGone()) {
        Stop(false);
        return;
    }
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) {
            return;
        }
        // Time left over from the delay is played in the same step: a delay of 0.2 stepped twice
        // by 0.15 leaves 0.1 to play.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    EnsureBegun();
    elapsed += dt;
    double end = PlayTime();
    if (elapsed >= end) {
        elapsed = end;
        Render(end);
        Stop(true);
        return;
    }
    Render(elapsed);
}

void Core::Kill(bool complete) {
    if (finished || stopping) {
        return;
    }
    // Set while the end value is applied, so that an OnUpdate that kills again is ignored.
    stopping = true;
    if (complete && !TargetGone()) {
        EnsureBegun();
        elapsed = EndTime();
        Render(elapsed);
    }
    Stop(complete);
}

void Core::Stop(bool complete) {
    if (finished) {
        return; // a callback of the last step stopped it already
    }
    // Set before the callbacks, so a Kill made inside one returns at once and IsDone is already
    // true there.
    finished = true;
    completed = complete;
    OnStopped();
    if (complete) {
        Call(onComplete, "OnComplete");
    }
    Call(onKill, "OnKill");
}

void Core::Drop() {
    if (!finished) {
        finished = true;
        OnStopped();
    }
}

void Core::EnsureBegun() {
    if (begun) {
        return;
    }
    // Begin must not run twice: a relative value tween adds its start to its end there. It also
    // precedes Distance, which measures from that start.
    begun = true;
    Begin();
    if (speed > 0.0) {
        duration = Distance() / speed;
    }
}

double Core::PlayTime() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return duration * (loops == 0 ? 1 : loops);
}

double Core::EndTime() const {
    if (loops >= 0) {
        return PlayTime();
    }
    if (duration <= 0.0) {
        return 0.0;
    }
    return (std::floor(elapsed / duration) + 1.0) * duration;
}

int Core::CompletedLoops() const {
    if (duration <= 0.0) {
        return begun && finished && completed ? (loops < 0 ? 1 : std::max(loops, 1)) : 0;
    }
    // The small term absorbs rounding: in doubles 0.3 / 0.1 falls just under 3 and would count as
    // 2 loops.
    return static_cast<int>(std::floor(elapsed / duration + 1e-9));
}

float Core::EaseAt(float t) const {
    if (curve != nullptr) {
        return curve->Evaluate(t);
    }
    return Evaluate(ease, t, overshoot);
}

void Core::Locate(double time, int& pass, float& t) const {
    int passes = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1);
    if (duration <= 0.0) {
        pass = passes == std::numeric_limits<int>::max() ? 0 : passes - 1;
        t = 1.0f;
        return;
    }
    double whole = std::floor(time / duration);
    // With duration 2 and 3 loops, time 5 is pass 2 at t 0.5; time 6 would be pass 3, so it is
    // held at pass 2, t 1.
    if (whole >= static_cast<double>(passes)) {
        pass = passes - 1;
        t = 1.0f;
        return;
    }
    pass = static_cast<int>(whole);
    t = static_cast<float>((time - whole * duration) / duration);
    // The end of a finite run shows the last pass at its end, not the next pass at its start.
    if (loops >= 0 && time >= PlayTime()) {
        pass = passes - 1;
        t = 1.0f;
    }
}

void Core::Render(double time) {
    if (TargetGone()) {
        return;
    }
    int pass = 0;
    float t = 0.0f;
    Locate(time, pass, t);
    double progress = 0.0;
    switch (loopMode) {
    case LoopMode::Restart:
        progress = EaseAt(t);
        break;
    case LoopMode::Yoyo:
        // An odd pass mirrors the time before easing and so retraces the same curve: t 0.25 is
        // eased at 0.75.
        progress = (pass % 2 == 1) ? EaseAt(1.0f - t) : EaseAt(t);
        break;
    case LoopMode::Incremental:
        progress = pass + static_cast<double>(EaseAt(t));
        break;
    }
    Apply(progress);
    Call(onUpdate, "OnUpdate");
}

} // namespace engine::tween_detail
