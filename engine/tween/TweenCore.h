#pragma once
// The shared state behind a Tween handle and the rules every tween follows while it runs. Game
// code uses Tween (Tween.h) and the factories of Tweens.h; this header is for the tween kinds.
//
// Timing, for one tween:
//   * it is first stepped in the after-routine phase of the frame after the one that made it,
//     with that frame's delta (scaled by default, unscaled for TweenClock::Real);
//   * the delay runs first; the start value is read when the delay is over (Begin), so a tween
//     made now and delayed starts from wherever its target is by then;
//   * then `loops` passes of `duration` seconds (-1 loops forever). Restart begins each pass from
//     the start value, Yoyo plays every second pass backwards, Incremental adds one whole change
//     per pass on top of the last;
//   * a tween bound to a target (SetTarget) checks the target's life flag before every step and
//     stops without touching it once the target is destroyed.
//
// Callbacks: OnUpdate after each applied value; OnComplete on a natural end or on a completing
// kill only; OnKill whenever the tween stops for any reason, after OnComplete. An exception
// escaping a callback is logged as an error and the tween goes on as if it had returned.
//
// The core is an AsyncOperation that is done once the tween has stopped (completed or killed),
// which is what lets a routine `co_await` a Tween.

#include "engine/core/Ref.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

enum class LoopMode { Restart, Yoyo, Incremental };

// Scaled follows the game's time scale (0 pauses it); Real does not.
enum class TweenClock { Scaled, Real };

namespace tween_detail {

class Core : public AsyncOperation {
public:
    bool IsDone() const override { return finished; }

    // Settings.
    double duration = 0.0;
    double delay = 0.0;
    double speed = 0.0; // > 0: the duration is Distance() / speed, fixed when the tween begins
    Ease ease = DefaultEase;
    float overshoot = DefaultOvershoot;
    std::shared_ptr<const EaseCurve> curve;
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    TweenClock clock = TweenClock::Scaled;
    std::shared_ptr<const LifeFlag> targetLife;
    std::int64_t targetId = 0;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;

    // State.
    double delayElapsed = 0.0;
    double elapsed = 0.0;
    bool begun = false;
    bool finished = false;
    bool completed = false;
    bool paused = false;
    bool stopping = false;   // inside Kill
    bool inSequence = false; // owned and driven by a sequence, no longer by the manager

    virtual ~Core() = default;

    // One manager step of `dt` seconds: delay, begin, apply, natural end.
    void Advance(double dt);
    // Stops the tween. Completing jumps to the end value first (unless the target is gone) and
    // runs OnComplete. A stopped tween ignores this.
    void Kill(bool complete);
    // Stops without any callback (the engine ending).
    void Drop();

    bool TargetGone() const { return targetLife != nullptr && !targetLife->alive; }
    // Reads the start values once and fixes a speed-based duration.
    void EnsureBegun();
    // Time after the delay at which the tween ends (the end of the running pass when endless).
    double EndTime() const;
    // The passes' total, infinity when endless.
    double PlayTime() const;
    int CompletedLoops() const;
    float EaseAt(float t) const;

    // Applies the value at `time` seconds after the delay, then OnUpdate.
    virtual void Render(double time);

protected:
    virtual void Begin() {}
    // The size of the whole change, in the units a speed measures (units, degrees).
    virtual double Distance() const { return 0.0; }
    // `progress` is the eased position in the pass, plus the number of whole passes already added
    // for Incremental loops.
    virtual void Apply(double progress) = 0;
    // Called once when the tween stops, before the callbacks.
    virtual void OnStopped() {}

    // Pass index and time in the pass (in [0, 1]) at `time`.
    void Locate(double time, int& pass, float& t) const;
    void Stop(bool complete);
};

// The state of a Sequence (Tween.h): tweens and callbacks placed on its own timeline.
class SequenceCore final : public Core {
public:
    SequenceCore() { ease = Ease::Linear; }

    struct Entry {
        double at = 0.0;
        std::shared_ptr<Core> tween;    // null for a callback
        std::function<void()> callback; // for a callback
        bool done = false;              // completed (or called) in the current pass
    };

    void Add(double at, std::shared_ptr<Core> tween);
    void AddCallback(double at, std::function<void()> callback);
    // The end of everything placed so far.
    double End() const { return duration; }
    double lastStart = 0.0; // where the last appended or joined tween began

    void Render(double time) override;

protected:
    void Apply(double) override {}
    void OnStopped() override;

private:
    // Seconds from a tween's start in the sequence to its end: its delay and its passes.
    static double Span(const Core& tween);
    void Forward(double time);
    void Backward(double time);
    void Rewind();

    std::vector<Entry> entries;
    int lastPass = -1;
};

// Runs a callback, logging an exception that escapes it.
void Call(const std::function<void()>& callback, const char* what);

} // namespace tween_detail
} // namespace engine
