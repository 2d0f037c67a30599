// Statue: the hero paying in, a stage's completion, its countdown on the server clock, the pieces
// flying in, the building effect and the end of a stage's build.

#include "game/progression/statue/Statue.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/clock/UserTimeTracker.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/progression/perks/Modifiers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

namespace {

constexpr glm::vec3 flightLift{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 flightArc{0.0f, 2.0f, 0.0f};

// "2026-01-01 02:01:30" for a date-time.
std::string DateText(DateTime at) {
    const std::int64_t seconds = at.ToUnixSeconds();
    const std::chrono::sys_seconds point{std::chrono::seconds{seconds}};
    // Flooring, unlike truncation, keeps the time of day non-negative for instants before 1970:
    // second -1 gives 1969-12-31 and 23:59:59.
    const auto days = std::chrono::floor<std::chrono::days>(point);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{point - days};
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

} // namespace

// Payment starts only for the hero, and only between builds of an unfinished statue. Upgraded
// clears isUpgradingProcess before it shows the area again, so a hero reported at that moment
// passes this guard.
void Statue::InteractableAreaHelper_OnObjectAdd(InteractableObjectMarkerBase& marker) {
    if (PlayerController::HeroOf(marker) == nullptr || IsFinished() || data.isUpgradingProcess) {
        return;
    }
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        area->AnimateBlockUp();
    }
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        bubble->UIShakeAnimation();
    }
    // Every entry starts the transfers afresh: after a stage's build the area comes back and
    // reports a hero who stood in it all along, without an exit in between.
    MoveResource();
}

// Unlike the entry, the exit does not look at the building state: the block goes down and the
// transfers stop even while a stage builds.
void Statue::InteractableAreaHelper_OnObjectRemove(InteractableObjectMarkerBase& marker) {
    if (PlayerController::HeroOf(marker) == nullptr) {
        return;
    }
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        area->AnimateBlockDown();
    }
    // What moved stays paid and saved.
    StopAllTransfers();
}

// Can be called with nothing running. Clearing the table drops the stopped handles, so a later
// MoveResource starts with no leftovers from an earlier visit.
void Statue::StopAllTransfers() {
    if (moveResourceController != nullptr) {
        for (const auto& [type, handle] : moveResourceRoutine) {
            moveResourceController->StopRoutine(handle);
        }
    }
    moveResourceRoutine.Clear();
}

// Starts one transfer for each resource type that the hero holds and the current stage still
// lacks. Each transfer reports its batches to PayBatch, which may cover the stage before this loop
// is through.
void Statue::MoveResource() {
    StopAllTransfers();
    const ResourceTable* stagePrice = StagePrice(data.stage);
    if (stagePrice == nullptr) {
        return;
    }
    // Copied: a transfer's first step may cover the stage and complete the level, which replaces
    // the price table.
    const ResourceTable price = *stagePrice;
    // Remembered so that the loop can tell whether a transfer's first step has moved the statue
    // on.
    const int level = data.level;
    const int stage = data.stage;
    if (price.Empty()) {
        // Nothing to pay: the stage is covered as soon as the hero comes.
        CheckToNextStage();
        return;
    }
    InventoryDataHolder* inventory =
        playerController != nullptr ? playerController->Inventory() : nullptr;
    if (inventory == nullptr || moveResourceController == nullptr) {
        engine::Log::Warning("statue '{}': no transfer service or hero inventory; nothing is paid",
                             Object().Name());
        return;
    }
    // Copied: a transfer's first step runs inside the call and changes the hero's table.
    const std::vector<std::pair<int, int>> held(inventory->GetAllResource().begin(),
                                                inventory->GetAllResource().end());
    for (const auto& [type, count] : held) {
        // Resources that the stage does not ask for stay with the hero.
        const int* required = price.Find(type);
        if (required == nullptr) {
            continue;
        }
        const int* paidSoFar = spentResources.Find(type);
        const int paid = paidSoFar != nullptr ? *paidSoFar : 0;
        // Capped by both what the hero holds and what is still owed. With a price of 50, 30 paid
        // and 35 held, this is min(35, 20) = 20. A fully paid resource gives 0 and is skipped
        // below.
        const int amount = std::min(count, *required - paid);
        if (amount <= 0) {
            continue;
        }
        engine::Log::Info("statue '{}': the hero starts paying {} of resource {}", Object().Name(),
                          amount, type);
        ResourceTable due;
        due.Set(type, amount);
        engine::RoutineHandle handle = moveResourceController->MoveSomeResourceFromInventory(
            due, *inventory, [this](int paidType, int paidCount) { PayBatch(paidType, paidCount); },
            this);
        // All three values are needed. A stage of 0 minutes is already built when the call
        // returns, so the building flag is false again and only the stage or level has changed. In
        // a level with a single stage, the stage is 0 both before and after, and only the level
        // tells.
        if (data.isUpgradingProcess || data.stage != stage || data.level != level) {
            // The first step covered the stage, which stopped and forgot the transfers.
            moveResourceController->StopRoutine(handle);
            return;
        }
        moveResourceRoutine.Set(type, handle);
    }
}

// Handles one batch of a transfer: starts the flight from the hero to the statue, adds the batch
// to what is paid, then saves. The flight is only for show; the payment counts at once and does
// not wait for the piece to land.
void Statue::PayBatch(int type, int count) {
    InventoryDataHolder* inventory =
        playerController != nullptr ? playerController->Inventory() : nullptr;
    if (moveResourceController != nullptr && inventory != nullptr) {
        engine::Transform* target = moveResourcePoint.Get();
        moveResourceController->MoveOneResourceAnimation(
            type, inventory->GetTransform(), target != nullptr ? *target : GetTransform(),
            flightLift, glm::vec3(0.0f), flightArc, true);
    }
    // Read before AddResource, which may move the record to the next stage or level; the log line
    // below must name the stage that this batch paid for. The stage is stored from 0 and logged
    // from 1.
    const int level = ShownLevelNumber();
    const int stage = data.stage + 1;
    // Copied: covering the stage may complete the level, which replaces the price table.
    const ResourceTable* price = StagePrice(data.stage);
    const int* priced = price != nullptr ? price->Find(type) : nullptr;
    const int required = priced != nullptr ? *priced : 0;
    AddResource(type, count);
    // Covering the stage clears spentResources, so a missing entry here means the price was
    // reached, and the log shows it as fully paid, such as 50 of 50.
    const int* paid = spentResources.Find(type);
    engine::Log::Info("statue '{}': takes {} of resource {} for stage {} of level {} ({} of {})",
                      Object().Name(), count, type, stage, level,
                      paid != nullptr ? *paid : required, required);
    StoreSpentResources();
    Save();
}

// The bubble is updated before the check, because covering the stage empties spentResources and
// the final amount could no longer be read. A type not paid before starts from 0.
void Statue::AddResource(int type, int count) {
    spentResources[type] += count;
    UpdateResourcesUI(type);
    CheckToNextStage();
}

void Statue::UpdateResourcesUI(int type) {
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        const int* paid = spentResources.Find(type);
        bubble->UpdateResourcesUI(type, paid != nullptr ? *paid : 0);
    }
}

// Turns a fully paid stage into a building one. The building flag in the guard lets a stage be
// covered only once, even if another batch arrives afterwards.
void Statue::CheckToNextStage() {
    const ResourceTable* price = StagePrice(data.stage);
    if (price == nullptr || data.isUpgradingProcess || !isLoaded) {
        return;
    }
    // Each priced resource must reach its own amount; a surplus of one does not make up for
    // another. An empty price counts as covered, which MoveResource relies on for a free stage.
    const bool covered = std::all_of(price->begin(), price->end(), [this](const auto& entry) {
        const int* paid = spentResources.Find(entry.first);
        return paid != nullptr && *paid >= entry.second;
    });
    if (!covered) {
        return;
    }
    engine::Log::Info("statue '{}': stage {} of level {} paid", Object().Name(), data.stage + 1,
                      ShownLevelNumber());
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        area->isWork = false;
    }
    // Must run before data.stage is raised, since the pieces are looked up by the index of the
    // stage just paid.
    AnimatePart(data.stage);
    spentResources.Clear();
    StopAllTransfers();
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        bubble->Hide(bubbleHideSeconds);
    }
    // The record first: a countdown that ends inside its start (a stage of 0 minutes) must find
    // the stage counted and building, or it would complete the wrong stage and leave the area
    // shut for good.
    data.isUpgradingProcess = true;
    data.stage += 1;
    StoreSpentResources();
    // Comes last because a stage of 0 minutes runs Upgraded inside this call, and any step placed
    // after it would act on the next stage.
    SetTimer();
}

// Works on the stage that CheckToNextStage has just counted, so its index is one below data.stage:
// after the first stage is paid, data.stage is 1 and the build time comes from buildStages[0]. A
// missing level or stage builds in 0 minutes.
void Statue::SetTimer() {
    const StatueLevelData* current = CurrentLevel();
    const std::size_t index = static_cast<std::size_t>(data.stage - 1);
    int minutes = current != nullptr && index < current->buildStages.size()
                      ? current->buildStages[index].buildTime
                      : 0;
    if (minutes < 0) {
        engine::Log::Error("statue '{}': build time {} minutes is negative; it builds at once",
                           Object().Name(), minutes);
        minutes = 0;
    }
    // Stamped on the clock it is compared with when the statue starts again.
    const DateTime end = userTimeTracker->CurrentDateTime().Add(
        TimeSpan(static_cast<std::int64_t>(minutes) * TimeSpan::TicksPerMinute));
    data.endTimeTicks = end.Ticks();
    // Saved before the countdown starts, so the deadline is on record while the stage builds. A
    // stage of 0 minutes then saves its finished state after this one, not before it.
    Save();
    // The area and the effect are switched before the countdown too, because Upgraded may run
    // inside it and has to undo both.
    ShowArea(false);
    PlayBuildingParticles();
    engine::Log::Info("statue '{}': building until {} ({} min on the server clock)",
                      Object().Name(), DateText(end), minutes);
    if (StatueTimer* countdown = timer.Get()) {
        countdown->SetTimer(static_cast<double>(minutes));
    } else {
        engine::Log::Error("statue '{}': no countdown; the stage ends at once", Object().Name());
        // With no countdown, nothing would call Upgraded later in this session, and the stage
        // would stay in its building state.
        Upgraded();
    }
}

// Picks up the recorded state: an idle statue hides its countdown, a deadline still ahead resumes
// it, and a deadline that has passed completes the stage at once. The end action is assigned
// first, so it is in place before a resumed countdown can end.
void Statue::CheckIfStillUpgrading() {
    StopBuildingParticles();
    StatueTimer* countdown = timer.Get();
    if (countdown != nullptr) {
        // The action holds a Ref and not a bare pointer, so a countdown that outlives the statue
        // finds nothing to call.
        engine::Ref<Statue> self = this;
        countdown->OnTimeIsOver = [self] {
            if (Statue* statue = self.Get()) {
                statue->Upgraded();
            }
        };
    }
    auto hideCountdown = [countdown] {
        if (countdown != nullptr && countdown->content.Get() != nullptr) {
            countdown->content->SetActive(false);
        }
    };
    if (!data.isUpgradingProcess) {
        hideCountdown();
        return;
    }
    const DateTime end = DateTime::FromTicks(data.endTimeTicks);
    const DateTime now = userTimeTracker->CurrentDateTime();
    if (end > now && countdown != nullptr) {
        const TimeSpan left = end - now;
        engine::Log::Info("statue '{}': building until {} ({} s left)", Object().Name(),
                          DateText(end), static_cast<long long>(left.TotalSeconds()));
        spentResources.Clear();
        ShowArea(false);
        PlayBuildingParticles();
        if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
            bubble->Hide(bubbleHideSeconds);
        }
        // The countdown takes minutes with a fraction: 90 seconds left are passed as 1.5 and shown
        // as one minute and thirty seconds.
        countdown->SetTimer(left.TotalSeconds() / 60.0);
        return;
    }
    // Reached when the deadline is not ahead of the server clock, or when there is no countdown to
    // wait for.
    hideCountdown();
    Upgraded();
}

void Statue::Upgraded() {
    if (!data.isUpgradingProcess) {
        // A stray end action: nothing is building, and nothing may be granted twice.
        return;
    }
    StopBuildingParticles();
    data.spentResources = {};
    const StatueLevelData* current = CurrentLevel();
    // data.stage holds the number of stages built in this level, so a level with three stages is
    // complete when it reaches 3. Below that, the level and its bonus are left alone.
    if (current != nullptr && static_cast<std::size_t>(data.stage) >= current->buildStages.size()) {
        // Bonus and level number are taken while current still stands for the completed level; the
        // record moves to the next one below.
        const ModifierUpgrade bonus = current->modifierUpgrade;
        const int completed = current->level;
        if (modifiers != nullptr) {
            // Without an action: no upgrade show-off runs for a statue level.
            modifiers->UpgradeModifier(bonus.key, bonus.addValue);
            engine::Log::Info("statue '{}': level {} complete, bonus {} +{}", Object().Name(),
                              completed, EnumName(bonus.key),
                              ModifiersHelpData::FormatNumber(bonus.addValue));
        } else {
            engine::Log::Error("statue '{}': level {} complete, but no perk service takes its "
                               "bonus {} +{}",
                               Object().Name(), completed, EnumName(bonus.key),
                               ModifiersHelpData::FormatNumber(bonus.addValue));
        }
        // The record moves on before the label, the price table and the modifiers are set up, as
        // these steps belong to the new level.
        data.level += 1;
        data.stage = 0;
        if (StatueLevelUI* label = levelUI.Get()) {
            label->SetLevelText(ShownLevelNumber());
        }
        CreateBuildingCostTable();
        if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
            engine::ScaleTo(area->GetTransform(), 1.0f, areaGrowSeconds)
                .SetEase(engine::Ease::OutQuart);
        }
        SetupModifiers();
    } else {
        engine::Log::Info("statue '{}': stage {} of level {} built", Object().Name(), data.stage,
                          ShownLevelNumber());
    }
    // Cleared after the bonus is granted and before the save. A record saved with the flag still
    // set would be completed again at the next start and grant the bonus twice.
    data.isUpgradingProcess = false;
    if (StatueTimer* countdown = timer.Get()) {
        if (engine::SceneObject* content = countdown->content.Get()) {
            content->SetActive(false);
        }
    }
    Save();
    // Asked after the level was raised, so the last level's final stage ends here: the statue
    // stops listening, and the area and bubble stay hidden.
    if (IsFinished()) {
        engine::Log::Info("statue '{}': every level is built", Object().Name());
        Unsubscribe();
        StopAllTransfers();
        ShowArea(false);
        if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
            bubble->HideImmediatly();
        }
        return;
    }
    spentResources.Clear();
    SetupUI();
    // The area may report a hero still standing in it, which starts the next payment. The flag,
    // the paid table and the UI must be ready for the new stage by now.
    ShowArea(true);
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        area->isWork = true;
    }
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        bubble->Show(bubbleShowSeconds);
    }
}

void Statue::AnimatePart(int stageIndex) {
    const StatueLevelData* current = CurrentLevel();
    if (current == nullptr || stageIndex < 0 ||
        static_cast<std::size_t>(stageIndex) >= current->buildStages.size()) {
        return;
    }
    // The parts are taken now: the level may be complete (and `level` moved on) before they
    // have all flown in.
    StartRoutine(
        AnimateParts(current->buildStages[static_cast<std::size_t>(stageIndex)].visualParts));
}

// The pose the piece has on entry is its final one. It is read first, then the piece is scattered
// at zero size with a random rotation and tweened back to that pose.
void Statue::FlyIn(engine::Transform& part) {
    const glm::vec3 position = part.LocalPosition();
    const glm::quat rotation = part.LocalRotation();
    const glm::vec3 scale = part.LocalScale();
    engine::Tweens::KillTarget(part);
    part.SetLocalScale(glm::vec3(0.0f));
    part.SetLocalPosition(position + engine::GameRandom().InsideUnitSphere() * pieceScatterRadius);
    part.SetLocalRotation(engine::GameRandom().Rotation());
    // Shown only after it has been shrunk and moved, so the piece does not appear for a moment in
    // its final place.
    part.Object().SetActive(true);
    engine::MoveTo(part, position, pieceFlySeconds, engine::Space::Local)
        .SetEase(engine::Ease::OutBounce);
    engine::RotateTo(part, rotation, pieceFlySeconds, engine::Space::Local)
        .SetEase(engine::Ease::OutBounce);
    engine::ScaleTo(part, scale, pieceFlySeconds).SetEase(engine::Ease::OutBounce);
}

// The list is taken by value, so the routine owns it across its waits. One piece starts per frame:
// the first at once, the tenth nine frames later. A piece that no longer exists is skipped but
// still uses its frame.
engine::Routine Statue::AnimateParts(std::vector<engine::Ref<engine::Transform>> parts) {
    bool first = true;
    for (const engine::Ref<engine::Transform>& part : parts) {
        if (!first) {
            co_await engine::NextFrame{};
        }
        first = false;
        if (engine::Transform* piece = part.Get()) {
            FlyIn(*piece);
        }
    }
    // Counted from the start of the last piece, so all flights have had their full time before the
    // area is handled.
    co_await engine::WaitSeconds{pieceFlySeconds};
    UpgradeAnimationEnd();
}

// The flight and the build time run independently, and either may end first. If the stage is still
// building, the area is hidden; if a short build is already over, the area that Upgraded brought
// back stays shown.
void Statue::UpgradeAnimationEnd() {
    if (data.isUpgradingProcess || IsFinished()) {
        ShowArea(false);
    }
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        // Switched on even during a build. The area is hidden then, and the entry handler refuses
        // the hero until the stage is built.
        area->isWork = !IsFinished();
    }
}

// Stopping first keeps a single effect loop, so a second call does not double the sounds and
// moves.
void Statue::PlayBuildingParticles() {
    StopBuildingParticles();
    buildingRoutine = StartRoutine(BuildingEffect());
}

void Statue::StopBuildingParticles() {
    if (engine::ParticleEmitter* particles = buildingParticle.Get()) {
        particles->Stop();
    }
    if (buildingRoutine.IsRunning()) {
        StopRoutine(buildingRoutine);
    }
    buildingRoutine = {};
}

// Loops without end; StopBuildingParticles ends it through the stored handle. The random delay
// comes before the first particles and sound.
engine::Routine Statue::BuildingEffect() {
    co_await engine::WaitSeconds{engine::GameRandom().Range(effectMinDelay, effectMaxDelay)};
    if (engine::ParticleEmitter* particles = buildingParticle.Get()) {
        particles->Play();
    }
    engine::Transform* mover = particleParent.Get();
    glm::vec3 centre = mover != nullptr ? mover->WorldPosition() : GetTransform().WorldPosition();
    if (mover != nullptr) {
        // A move left from an earlier effect is ended before the centre is read again, so the
        // position no longer changes under it.
        engine::Tweens::KillTarget(*mover);
        centre = mover->WorldPosition();
    }
    PlayBuildingSound();
    while (true) {
        co_await engine::WaitSeconds{0.5f};
        PlayBuildingSound();
        co_await engine::WaitSeconds{0.5f};
        // Looked up anew each round, since the object may have gone during the waits.
        if (engine::Transform* moved = particleParent.Get()) {
            // Each target is measured from the fixed centre and not from the last position, so the
            // effect stays within effectWanderRadius and does not drift away. The move takes 1
            // second, as long as the two waits of a round.
            engine::MoveTo(*moved,
                           centre + engine::GameRandom().OnUnitSphere() * effectWanderRadius, 1.0f)
                .SetEase(engine::Ease::InOutSine);
        }
        PlayBuildingSound();
        PlayBuildingSound();
    }
}

void Statue::PlayBuildingSound() {
    // An empty list must leave here, as there is no valid index to pick below.
    if (buildingSounds.empty()) {
        return;
    }
    const int pick = engine::GameRandom().Range(0, static_cast<int>(buildingSounds.size()));
    AudioService::PlaySound(buildingSounds[static_cast<std::size_t>(pick)], &GetTransform());
}
