#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

Tween& Tween::SetEase(Ease value, float overshoot) {
    if (auto* core = get()) {
        core->ease = value;
        core->overshoot = overshoot;
        core->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(EaseCurve value) {
    if (auto* core = get()) {
        core->curve = std::make_shared<const EaseCurve>(std::move(value));
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* core = get()) {
        core->delay = std::max(0.0, static_cast<double>(seconds));
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopMode mode) {
    if (auto* core = get()) {
        core->loops = count < 0 ? -1 : std::max(count, 1);
        core->loopMode = mode;
    }
    return *this;
}

Tween& Tween::SetSpeed(float unitsPerSecond) {
    if (auto* core = get()) {
        core->speed = std::max(0.0, static_cast<double>(unitsPerSecond));
    }
    return *this;
}

Tween& Tween::SetClock(TweenClock value) {
    if (auto* core = get()) {
        core->clock = value;
    }
    return *this;
}

Tween& Tween::SetTarget(const Identity& target) {
    if (auto* core = get()) {
        core->targetLife = target.Life();
        core->targetId = target.InstanceId();
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* core = get()) {
        core->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* core = get()) {
        core->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto* core = get()) {
        core->onKill = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* core = get()) {
        // Keeps the state alive through callbacks that drop the last other handle.
        std::shared_ptr<tween_detail::Core> keep = *this;
        core->Kill(complete);
    }
}

void Tween::Pause() {
    if (auto* core = get()) {
        core->paused = true;
    }
}

void Tween::Play() {
    if (auto* core = get()) {
        core->paused = false;
    }
}

bool Tween::IsActive() const {
    return get() != nullptr && !get()->finished;
}

bool Tween::IsPlaying() const {
    return IsActive() && get()->begun && !get()->paused;
}

bool Tween::IsCompleted() const {
    return get() != nullptr && get()->finished && get()->completed;
}

float Tween::Duration() const {
    return get() != nullptr ? static_cast<float>(get()->duration) : 0.0f;
}

float Tween::Elapsed() const {
    return get() != nullptr ? static_cast<float>(get()->elapsed) : 0.0f;
}

int Tween::CompletedLoops() const {
    return get() != nullptr ? get()->CompletedLoops() : 0;
}

Sequence::Sequence(std::shared_ptr<tween_detail::SequenceCore> core) : Tween(std::move(core)) {}

tween_detail::SequenceCore* Sequence::Core() const {
    return static_cast<tween_detail::SequenceCore*>(get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* core = Core(); core != nullptr && tween.get() != nullptr) {
        core->lastStart = core->End();
        core->Add(core->lastStart, tween);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* core = Core(); core != nullptr && tween.get() != nullptr) {
        core->Add(core->lastStart, tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto* core = Core(); core != nullptr && tween.get() != nullptr) {
        core->Add(std::max(0.0, static_cast<double>(atSeconds)), tween);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* core = Core()) {
        core->duration = core->End() + std::max(0.0, static_cast<double>(seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* core = Core()) {
        core->AddCallback(core->End(), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* core = Core()) {
        core->AddCallback(std::max(0.0, static_cast<double>(atSeconds)), std::move(callback));
    }
    return *this;
}

} // namespace engine
