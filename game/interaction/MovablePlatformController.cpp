/*
 * Moves a platform around a list of stops and carries the passengers standing on it. The trigger
 * checker turns collider contacts into one boarding and one leaving per passenger, and the
 * controller keeps those aboard in movableParts. Travel takes the stops in order, skips those not
 * built, and awaits MoveTo, which shifts the platform frame by frame and then tells each
 * passenger. At a stop it drops absent passengers, switches off the edge colliders named by that
 * stop and waits out its timeout.
 */
#include "game/interaction/MovablePlatformController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "game/player/movement/PlatformMovablePartBase.h"

#include <algorithm>

namespace {

// The passenger on the collider's own object.
PlatformMovablePartBase* PassengerOf(engine::Collider& collider) {
    return collider.Object().Find<PlatformMovablePartBase>();
}

} // namespace

void MovablePlatformPoint::OnWake() {
    DecorationAnimationBulderPart* part = decorationAnimationBulderPart.Get();
    // A point with no decoration part counts as built from the start. Otherwise the part's present
    // state is copied and either build event can later turn it true; nothing here turns it back to
    // false.
    if (part == nullptr) {
        isBuilded = true;
        return;
    }
    isBuilded = part->isBuilded;
    part->OnBuild.Subscribe(*this, [this] { isBuilded = true; });
    part->OnBuildImmidetaly.Subscribe(*this, [this] { isBuilded = true; });
}

void MovablePartTriggerChecker::OnTriggerEntered(engine::Collider& other) {
    if (PlatformMovablePartBase* part = PassengerOf(other)) {
        // Contacts are counted per passenger because one object can carry several colliders. With
        // two, the count goes 0 to 1 and raises the event, then 1 to 2 in silence; on the way out
        // only the step from 1 to 0 raises the exit.
        if (inside[part]++ == 0) {
            OnObjectEnter.Raise(*part);
        }
    }
}

void MovablePartTriggerChecker::OnTriggerExited(engine::Collider& other) {
    PlatformMovablePartBase* part = PassengerOf(other);
    auto found = part != nullptr ? inside.find(part) : inside.end();
    // An exit with no recorded entry is ignored, so the count cannot go below zero.
    if (found == inside.end()) {
        return;
    }
    if (--found->second <= 0) {
        // Erased before the event is raised, so a handler already sees the passenger as outside.
        inside.erase(found);
        OnObjectExit.Raise(*part);
    }
}

void MovablePlatformController::OnWake() {
    if (DecorationAnimationBulderPart* part = decorationAnimationBulderPart.Get()) {
        // Both build events share this handler. If both fire, StartMove ignores the second call
        // while the travel routine is running.
        auto onBuilt = [this] {
            if (isMoveAuto) {
                StartMove();
            }
        };
        part->OnBuild.Subscribe(*this, onBuilt);
        part->OnBuildImmidetaly.Subscribe(*this, onBuilt);
    }
    if (MovablePartTriggerChecker* checker = movablePartTriggerChecker.Get()) {
        checker->OnObjectEnter.Subscribe(*this,
                                         [this](PlatformMovablePartBase& part) { Board(part); });
        checker->OnObjectExit.Subscribe(*this,
                                        [this](PlatformMovablePartBase& part) { Leave(part); });
    }
}

void MovablePlatformController::StartMove() {
    if (travel.IsRunning()) {
        return;
    }
    travel = StartRoutine(Travel());
}

namespace {

// Destroyed, or switched off: its collider left the world without a leave.
bool Gone(const engine::Ref<PlatformMovablePartBase>& part) {
    const PlatformMovablePartBase* passenger = part.Get();
    return passenger == nullptr || !passenger->Object().IsActiveInScene();
}

} // namespace

// Builds a separate list, so MoveTo can walk it even if a passenger's Move makes someone board or
// leave. The raw pointers are meant for immediate use, not for keeping across frames.
std::vector<PlatformMovablePartBase*> MovablePlatformController::Passengers() const {
    std::vector<PlatformMovablePartBase*> aboard;
    for (const auto& part : movableParts) {
        if (!Gone(part)) {
            aboard.push_back(part.Get());
        }
    }
    return aboard;
}

// There is no test for duplicates: the checker raises one entry until the matching exit.
void MovablePlatformController::Board(PlatformMovablePartBase& part) {
    part.OnStartMove(*this);
    movableParts.emplace_back(&part);
    engine::Log::Info("platform '{}': '{}' steps aboard", Object().Name(), part.Object().Name());
}

void MovablePlatformController::Leave(PlatformMovablePartBase& part) {
    const auto before = movableParts.size();
    std::erase_if(movableParts, [&part](const engine::Ref<PlatformMovablePartBase>& aboard) {
        return aboard.Get() == &part || aboard.IsNull();
    });
    // Called even when DropAbsent has already taken the passenger off the list. The log line
    // appears only if an entry was removed.
    part.OnEndMove(*this);
    if (movableParts.size() != before) {
        engine::Log::Info("platform '{}': '{}' steps off", Object().Name(), part.Object().Name());
    }
}

void MovablePlatformController::DropAbsent() {
    const engine::Collider* deck = checkAreaCollider.Get();
    std::erase_if(movableParts, [deck](const engine::Ref<PlatformMovablePartBase>& aboard) {
        // Gone comes first, so the position is read only from a passenger that still exists.
        // Without a check area, only gone passengers are dropped.
        return Gone(aboard) ||
               (deck != nullptr &&
                !deck->Bounds().Contains(aboard.Get()->GetTransform().WorldPosition()));
    });
}

void MovablePlatformController::Say(std::string line) const {
    // An empty platform's rounds are detail; what it does with passengers aboard is play.
    engine::Log::Write(Passengers().empty() ? engine::LogLevel::Debug : engine::LogLevel::Info,
                       std::move(line));
}

// Switches each edge collider on unless its key is listed, so an empty list switches them all on.
void MovablePlatformController::SetEdges(
    const std::vector<MovablePlatformPoint::CollidersEnabledType>& off) {
    for (const EdgeCollider& edge : colliders) {
        if (engine::Collider* collider = edge.value.Get()) {
            collider->SetEnabled(std::find(off.begin(), off.end(), edge.key) == off.end());
        }
    }
}

engine::Routine MovablePlatformController::MoveTo(glm::vec3 target) {
    engine::Transform& transform = GetTransform();
    while (true) {
        const glm::vec3 now = transform.WorldPosition();
        const glm::vec3 way = target - now;
        const float left = glm::length(way);
        const float step = moveSpeed * engine::Engine::Get().GetClock().DeltaTime();
        // A platform without speed stays; it arrives where it stands.
        const bool arrived = left <= step || left <= 1e-5f || moveSpeed <= 0.0f;
        if (arrived) {
            transform.SetWorldPosition(moveSpeed <= 0.0f ? now : target);
        } else {
            transform.SetWorldPosition(now + way * (step / left));
        }
        // Passengers are told after the platform has moved, so they see its new position. This
        // includes the arrival frame.
        for (PlatformMovablePartBase* passenger : Passengers()) {
            passenger->Move(*this);
        }
        if (arrived) {
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine MovablePlatformController::Travel() {
    std::size_t next = 0;
    while (true) {
        if (movePoints.empty()) {
            if (!saidNoStops) {
                saidNoStops = true;
                engine::Log::Warning("platform '{}': no stops, it stays where it is",
                                     Object().Name());
            }
            co_await engine::NextFrame{};
            continue;
        }
        // Wrapped on every round, so the index stays valid if the list shrinks. With three stops
        // it runs 0, 1, 2 and then 3 % 3 = 0.
        next %= movePoints.size();
        engine::Ref<MovablePlatformPoint> stop = movePoints[next++];
        // The index has already advanced, so the next frame tries the following stop. Waiting a
        // frame keeps the loop from spinning forever when no stop is built. Until a built stop
        // turns up, the edges stay as the last stop set them.
        if (stop.IsNull() || !stop->IsBuilded()) {
            co_await engine::NextFrame{};
            continue;
        }
        SetEdges({});
        waitingAt = nullptr;
        const glm::vec3 target = stop->GetTransform().WorldPosition();
        // A platform already at the stop, as with a single stop in the list, skips the ride but
        // still goes through the arrival and the wait.
        if (glm::length(target - Position()) > 1e-4f) {
            Say(fmt::format("platform '{}': leaves for stop '{}' with {} aboard", Object().Name(),
                            stop->Object().Name(), Passengers().size()));
            co_await MoveTo(target);
        }
        // The stop may have been destroyed during the ride, so it is tested again before use.
        if (stop.IsNull()) {
            continue;
        }
        Say(fmt::format("platform '{}': at stop '{}' with {} aboard, waits {} s", Object().Name(),
                        stop->Object().Name(), Passengers().size(), stop->timeout));
        stop->InvokeOnPlayformEnterToPoint();
        DropAbsent();
        // Tested once more, because the arrival handlers can destroy the stop as well.
        if (stop.IsNull()) {
            continue;
        }
        SetEdges(stop->disableColliders);
        waitingAt = stop;
        // A negative timeout counts as zero: -2 gives no wait.
        co_await engine::WaitSeconds{std::max(0.0f, stop->timeout)};
        waitingAt = nullptr;
        // A stop destroyed during the wait gets no exit event, and the platform goes on to the
        // next one.
        if (MovablePlatformPoint* left = stop.Get()) {
            left->InvokeOnPlayformExitFromPoint();
        }
    }
}
