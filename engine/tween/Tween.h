#pragma once
// Tween: a handle on a running tween. Copies share the tween; a handle never dangles (it keeps the
// state alive) and stops reporting IsActive once the tween has stopped. A default handle is null
// and every call on it does nothing.
//
// Settings are chained and are meant to be set right after making the tween, before its first
// step (the next frame):
//
//     Tween fade = Tweens::Value<float>(getAlpha, setAlpha, 0.0f, 0.4f)
//                      .SetEase(Ease::InSine).SetDelay(0.2f).OnComplete([&] { Hide(); });
//     co_await fade; // inside a routine: resumes once it has completed or been killed
//
// The easing is Ease::OutQuad when none is set.
//
// Sequence: a timeline of tweens and callbacks, itself a tween (loops, delay, callbacks, kill).
// Append puts a tween after everything so far, Join runs it alongside the last appended or joined
// one, Insert places it at a time. A tween given to a sequence is driven by the sequence only;
// an endless tween counts as one pass there and a speed is ignored (its duration is used). A
// sequence's easing is Linear unless set; Incremental loops of a sequence play as Restart. When a
// sequence loops, its tweens' OnComplete and its callbacks run again on every forward pass; a
// Yoyo pass plays its tweens backwards and runs no callbacks. A tween inside a sequence stays
// active (and an awaiting routine waits) until the sequence itself stops.

#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace engine {

class Tween : public std::shared_ptr<tween_detail::Core> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<tween_detail::Core> core)
        : std::shared_ptr<tween_detail::Core>(std::move(core)) {}

    Tween& SetEase(Ease ease, float overshoot = DefaultOvershoot);
    Tween& SetEase(EaseCurve curve);
    Tween& SetDelay(float seconds);
    // `count` passes (-1: endless; 0 counts as 1).
    Tween& SetLoops(int count, LoopMode mode = LoopMode::Restart);
    // The duration becomes the size of the change divided by `unitsPerSecond` (units of the value;
    // degrees for rotations; path length for paths), fixed when the tween begins.
    Tween& SetSpeed(float unitsPerSecond);
    Tween& SetClock(TweenClock clock);
    Tween& SetRealTime(bool realTime = true) {
        return SetClock(realTime ? TweenClock::Real : TweenClock::Scaled);
    }
    // Binds the tween to something with an identity: it stops untouched once that is destroyed,
    // and Tweens::KillTarget finds it.
    Tween& SetTarget(const Identity& target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops the tween where it is; OnComplete does not run. Kill(true) is Complete().
    void Kill(bool complete = false);
    // Jumps to the end value (the end of the running pass for endless loops) and stops, running
    // OnComplete then OnKill.
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Not yet stopped.
    bool IsActive() const;
    // Active, past its delay and not paused.
    bool IsPlaying() const;
    // Stopped by a natural end or a completing kill.
    bool IsCompleted() const;
    float Duration() const;
    // Seconds played after the delay.
    float Elapsed() const;
    int CompletedLoops() const;
};

namespace tween_detail {
class SequenceCore;
}

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<tween_detail::SequenceCore> core);

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    tween_detail::SequenceCore* Core() const;
};

} // namespace engine
