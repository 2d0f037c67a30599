#include "engine/tween/TweenCore.h"

#include <algorithm>

namespace engine::tween_detail {

double SequenceCore::Span(const Core& tween) {
    return tween.delay + tween.duration * std::max(tween.loops, 1);
}

void SequenceCore::Add(double at, std::shared_ptr<Core> tween) {
    if (tween == nullptr) {
        return;
    }
    tween->inSequence = true;
    duration = std::max(duration, at + Span(*tween));
    entries.push_back({at, std::move(tween), {}, false});
}

void SequenceCore::AddCallback(double at, std::function<void()> callback) {
    duration = std::max(duration, at);
    entries.push_back({at, nullptr, std::move(callback), false});
}

void SequenceCore::Render(double time) {
    int pass = 0;
    float t = 0.0f;
    Locate(time, pass, t);
    bool forward = loopMode != LoopMode::Yoyo || pass % 2 == 0;
    if (pass != lastPass) {
        if (lastPass >= 0) {
            // Finish the pass that ended (its last callbacks), then set up the new one.
            bool wasForward = loopMode != LoopMode::Yoyo || lastPass % 2 == 0;
            if (wasForward) {
                Forward(duration);
            } else {
                Backward(0.0);
            }
            if (forward) {
                Rewind();
            }
        }
        for (Entry& entry : entries) {
            entry.done = false;
        }
        lastPass = pass;
    }
    double local = static_cast<double>(EaseAt(t)) * duration;
    if (forward) {
        Forward(local);
    } else {
        Backward(duration - local);
    }
    Call(onUpdate, "OnUpdate");
}

void SequenceCore::Forward(double time) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // By index: a callback may add entries.
        Entry& entry = entries[i];
        if (time < entry.at || entry.done) {
            continue;
        }
        if (entry.tween == nullptr) {
            entry.done = true;
            std::function<void()> callback = entry.callback;
            Call(callback, "sequence");
            continue;
        }
        std::shared_ptr<Core> tween = entry.tween;
        double own = time - entry.at - tween->delay;
        if (own < 0.0 || tween->finished || tween->TargetGone()) {
            continue;
        }
        tween->EnsureBegun();
        double span = tween->duration * std::max(tween->loops, 1);
        tween->elapsed = std::min(own, span);
        tween->Render(tween->elapsed);
        if (own >= span) {
            entries[i].done = true;
            Call(tween->onComplete, "OnComplete");
        }
    }
}

void SequenceCore::Backward(double time) {
    for (std::size_t i = entries.size(); i-- > 0;) {
        std::shared_ptr<Core> tween = entries[i].tween;
        if (tween == nullptr || !tween->begun || tween->finished || tween->TargetGone()) {
            continue;
        }
        double span = tween->duration * std::max(tween->loops, 1);
        tween->elapsed = std::clamp(time - entries[i].at - tween->delay, 0.0, span);
        tween->Render(tween->elapsed);
    }
}

void SequenceCore::Rewind() {
    // Latest first, so that the earliest tween's start value is the one left in place.
    for (std::size_t i = entries.size(); i-- > 0;) {
        std::shared_ptr<Core> tween = entries[i].tween;
        if (tween != nullptr && tween->begun && !tween->finished && !tween->TargetGone()) {
            tween->elapsed = 0.0;
            tween->Render(0.0);
        }
    }
}

void SequenceCore::OnStopped() {
    for (Entry& entry : entries) {
        if (entry.tween != nullptr) {
            entry.tween->Drop();
        }
    }
}

} // namespace engine::tween_detail
