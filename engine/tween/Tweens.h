#pragma once
// Tweens: the per-engine manager that steps every tween once per frame, in the engine's
// after-routine phase (Engine.h, phase 7). It is made the first time the running engine needs
// it (Tweens::Current()) and goes away with that engine; tweens still held by handles then read
// as stopped, and no callback runs.
//
// Each tween is stepped with the frame's scaled delta, or with the unscaled delta when it uses
// TweenClock::Real. Delayed calls (After) run on real time by default, since they usually time
// interface steps that must go on while the game is paused; pass TweenClock::Scaled for game time.
// A tween made during a step is first stepped in the next frame.
//
// Kinds made here: value tweens through a getter and setter, delayed calls and sequences. The
// transform kinds (move, scale, rotate, look-at, paths, shakes, punches) are in
// TransformTweens.h.

#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Engine;

class Tweens {
public:
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The running engine's manager (Engine::Get() throws when none runs).
    static Tweens& Current();

    // Starts managing a tween made by hand from a tween kind's core.
    static Tween Start(std::shared_ptr<tween_detail::Core> core);

    // From the getter's value when the tween begins to `end`.
    template <TweenValue T>
    static Tween Value(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                       float duration);
    // From `start` to `end`; the getter is not needed.
    template <TweenValue T>
    static Tween Between(T start, T end, std::function<void(const T&)> setter, float duration);

    // Runs `callback` once `seconds` have passed (real time unless told otherwise).
    static Tween After(float seconds, std::function<void()> callback,
                       TweenClock clock = TweenClock::Real);

    static Sequence NewSequence();

    // Stops every tween bound to `target` (SetTarget), completing them when asked; returns how
    // many were stopped. For a SceneObject this includes the tweens bound to its components (its
    // transform among them), not those of its children. Tweens inside a sequence belong to the
    // sequence and are not found here: bind the sequence itself.
    static int KillTarget(const Identity& target, bool complete = false);
    static int KillAll(bool complete = false);
    // Tweens that are running or about to start (not those inside sequences).
    static std::size_t ActiveCount();

    // Room made ahead for this many tweens and sequences, so that a busy scene does not grow the
    // lists mid-frame. More may still run: the lists grow past it, nothing is refused.
    static void SetCapacity(int tweenCapacity, int sequenceCapacity);
    static int TweenCapacity() { return Current().tweenCapacity; }
    static int SequenceCapacity() { return Current().sequenceCapacity; }

private:
    explicit Tweens(Engine& engine);
    void Step();
    int KillWhere(const std::function<bool(const tween_detail::Core&)>& match, bool complete);

    Engine* engine;
    int tweenCapacity = 0;
    int sequenceCapacity = 0;
    std::vector<std::shared_ptr<tween_detail::Core>> running;
    std::vector<std::shared_ptr<tween_detail::Core>> added;
};

template <TweenValue T>
Tween Tweens::Value(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                    float duration) {
    auto core =
        std::make_shared<tween_detail::ValueCore<T>>(std::move(getter), std::move(setter), end);
    core->duration = duration;
    return Start(std::move(core));
}

template <TweenValue T>
Tween Tweens::Between(T start, T end, std::function<void(const T&)> setter, float duration) {
    auto core = std::make_shared<tween_detail::ValueCore<T>>(nullptr, std::move(setter), end);
    core->start = start;
    core->hasStart = true;
    core->duration = duration;
    return Start(std::move(core));
}

} // namespace engine
