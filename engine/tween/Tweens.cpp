/*
 * Keeps one tween manager per engine and steps its tweens from a frame hook. New tweens wait in
 * added until the next Step moves them to running, so callbacks can start tweens without
 * disturbing the loop over running. Stopped tweens, and those a sequence has taken over, stay
 * listed until the sweep at the end of Step, which is why killing and counting test both flags.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Neither pointer owns anything; the entry stays valid because the manager's destructor removes
// it.
struct Registered {
    const Engine* engine;
    Tweens* tweens;
};

std::vector<Registered>& Registry() {
    static std::vector<Registered> registry;
    return registry;
}

// The body of a delayed call: nothing to apply.
class CallCore final : public tween_detail::Core {
protected:
    void Apply(double) override {}
};

} // namespace

Tweens::Tweens(Engine& owner) : engine(&owner) {}

Tweens::~Tweens() {
    // The entry goes first, so Current() can no longer hand out this manager while its tweens are
    // being dropped.
    auto& registry = Registry();
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [this](const Registered& r) { return r.tweens == this; }),
                   registry.end());
    for (auto& core : running) {
        core->Drop();
    }
    for (auto& core : added) {
        core->Drop();
    }
}

Tweens& Tweens::Current() {
    Engine& engine = Engine::Get();
    for (const Registered& r : Registry()) {
        if (r.engine == &engine) {
            return *r.tweens;
        }
    }
    // The engine's hook owns the manager, so the manager dies with the engine's hooks (after the
    // engine has destroyed its world), and the registry entry goes before the engine's memory can
    // be reused by another engine.
    std::shared_ptr<Tweens> manager(new Tweens(engine));
    Tweens* raw = manager.get();
    Registry().push_back({&engine, raw});
    engine.AddHook(
        FramePhase::AfterRoutines, [manager] { manager->Step(); }, "tweens");
    return *raw;
}

void Tweens::SetCapacity(int tweenCapacity, int sequenceCapacity) {
    Tweens& tweens = Current();
    tweens.tweenCapacity = std::max(0, tweenCapacity);
    tweens.sequenceCapacity = std::max(0, sequenceCapacity);
    // Both lists get the full sum, since a tween passes through added before running: 200 and 50
    // reserve 250 in each. A smaller later request does not shrink them.
    auto room = static_cast<std::size_t>(tweens.tweenCapacity + tweens.sequenceCapacity);
    tweens.running.reserve(room);
    tweens.added.reserve(room);
}

Tween Tweens::Start(std::shared_ptr<tween_detail::Core> core) {
    Tweens& tweens = Current();
    // A null core is not listed and comes back as a null handle.
    if (core != nullptr) {
        tweens.added.push_back(core);
    }
    return Tween(std::move(core));
}

Tween Tweens::After(float seconds, std::function<void()> callback, TweenClock clock) {
    auto core = std::make_shared<CallCore>();
    core->duration = std::max(0.0f, seconds);
    core->ease = Ease::Linear;
    core->clock = clock;
    // The call is the tween's completion, so a plain Kill cancels it and Kill(true) runs it early.
    // Zero or negative seconds fire on the first step.
    core->onComplete = std::move(callback);
    return Start(std::move(core));
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<tween_detail::SequenceCore>();
    // Listed while still empty: with nothing added and no delay, its duration is 0 and it
    // completes on its first step.
    Start(core);
    return Sequence(std::move(core));
}

void Tweens::Step() {
    // Tweens made before this step join now; those made during it wait for the next frame.
    running.insert(running.end(), added.begin(), added.end());
    // Cleared before any tween advances; clearing after the loop would lose the tweens that
    // callbacks start.
    added.clear();
    const Clock& clock = engine->GetClock();
    auto scaled = static_cast<double>(clock.DeltaTime());
    auto real = static_cast<double>(clock.UnscaledDeltaTime());
    // By index over the tweens present at the start: callbacks only append to `added`.
    for (std::size_t i = 0; i < running.size(); ++i) {
        // A copy, not a reference: a callback may call SetCapacity, which can reallocate running.
        std::shared_ptr<tween_detail::Core> core = running[i];
        if (core->inSequence) {
            continue;
        }
        core->Advance(core->clock == TweenClock::Real ? real : scaled);
    }
    running.erase(
        std::remove_if(running.begin(), running.end(),
                       [](const auto& core) { return core->finished || core->inSequence; }),
        running.end());
}

int Tweens::KillWhere(const std::function<bool(const tween_detail::Core&)>& match, bool complete) {
    // A snapshot: completion callbacks may make or kill tweens.
    std::vector<std::shared_ptr<tween_detail::Core>> all = running;
    all.insert(all.end(), added.begin(), added.end());
    int count = 0;
    for (auto& core : all) {
        // Tested again for each tween, because an earlier callback in this loop may have stopped
        // it; such a tween is not counted. Tweens made by those callbacks are not in the snapshot
        // and survive.
        if (!core->finished && !core->inSequence && match(*core)) {
            core->Kill(complete);
            ++count;
        }
    }
    return count;
}

int Tweens::KillTarget(const Identity& target, bool complete) {
    std::vector<std::int64_t> ids{target.InstanceId()};
    // An object with id 5 and components 6 and 7 matches all three ids; a target that is not a
    // SceneObject matches its own id only.
    if (const auto* object = dynamic_cast<const SceneObject*>(&target)) {
        for (const auto& component : object->Components()) {
            ids.push_back(component->InstanceId());
        }
    }
    return Current().KillWhere(
        [&ids](const tween_detail::Core& core) {
            // Unbound tweens keep targetId 0, so the life flag, not the id, tells whether a target
            // was set.
            return core.targetLife != nullptr &&
                   std::find(ids.begin(), ids.end(), core.targetId) != ids.end();
        },
        complete);
}

int Tweens::KillAll(bool complete) {
    return Current().KillWhere([](const tween_detail::Core&) { return true; }, complete);
}

std::size_t Tweens::ActiveCount() {
    Tweens& tweens = Current();
    std::size_t count = 0;
    for (const auto* list : {&tweens.running, &tweens.added}) {
        for (const auto& core : *list) {
            // Paused and delayed tweens count too, as neither flag is set for them.
            count += (!core->finished && !core->inSequence) ? 1 : 0;
        }
    }
    return count;
}

} // namespace engine
