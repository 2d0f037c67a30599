/*
 * Stages three scenes around region bosses: the first meeting with a boss, a guide line from the
 * hero to a last boss, and defeated bosses standing as trophies. The meeting starts when the hero
 * enters an area, takes control from the player, runs a timed routine and saves a flag so that it
 * doesn't repeat; tweens armed beforehand give control back if the routine doesn't get that far.
 * The guide line starts on a region's event and is redrawn on a timer until the hero is near or a
 * part it needs is gone. The trophies are cloned from boss templates according to the region
 * records, then get their band a second time once each copy has initialised.
 */
#include "game/regions/bosses/BossPresentation.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/emotions/PlayerIconEmotionController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/parts/TargetLineShower.h"
#include "game/regions/attacks/CharacterGenerator.h"
#include "game/regions/bosses/RegionBossAttackBase.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/records/RegionDataController.h"
#include "game/regions/records/RegionDefenceBossHelper.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

COMPONENT_TYPE_DEFINITION(FirstBossAnimationTrigger);
COMPONENT_TYPE_DEFINITION(LastBossShower);
COMPONENT_TYPE_DEFINITION(BossTrophies);

// --- FirstBossAnimationTrigger ---

void FirstBossAnimationTrigger::OnStart() {
    // Runs before the subscription so that lines exist for the current language; the event then
    // rebuilds them at each language change.
    ResolveLines();
    // A token of 0 means "not subscribed", so a repeated start adds no second handler.
    if (languageToken == 0) {
        languageToken =
            LocalizationHelper::OnChangeLanguage.Subscribe(*this, [this] { ResolveLines(); });
    }
    Load();
    // Deactivating doesn't leave the method: the agent's speed is still recorded below, and the
    // same flag keeps it from being set to zero.
    if (data.isShowedAnimation) {
        Object().SetActive(false);
    }
    cameraController = Singleton::TryGetSingleton<CameraController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    engine::NavMeshAgent* agent = targetNavMeshAgent.Get();
    if (agent != nullptr) {
        // Read before the speed is zeroed, because Finish puts this value back; in the opposite
        // order the boss would be left at speed 0.
        startSpeed = agent->speed;
        if (!data.isShowedAnimation) {
            agent->speed = 0.0f;
        }
    }
    if (engine::Component* marker = interactableObjectBase.Get()) {
        marker->SetEnabled(false);
    }
    if (InteractableAreaHelper* area = interactableArea.Get(); area != nullptr && areaToken == 0) {
        // The area subscribed to is remembered apart from interactableArea, so that the token is
        // later handed back to the same object that issued it.
        subscribedArea = area;
        areaToken = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { ObjectAdded(marker); });
    }
}

void FirstBossAnimationTrigger::OnDestroyed() {
    Unsubscribe();
}

// Can be called repeatedly: both tokens go back to 0, and a zero token is skipped. An area that is
// already gone only has its token forgotten.
void FirstBossAnimationTrigger::Unsubscribe() {
    if (InteractableAreaHelper* area = subscribedArea.Get(); area != nullptr && areaToken != 0) {
        area->OnObjectAdd.Unsubscribe(areaToken);
    }
    areaToken = 0;
    if (languageToken != 0) {
        LocalizationHelper::OnChangeLanguage.Unsubscribe(languageToken);
    }
    languageToken = 0;
}

// Gives exactly one line per code, in the order of the codes, choosing the translation first, then
// the default at the same index, then the code itself. With three codes, no translations and two
// defaults, the result is default 0, default 1 and the third code.
void FirstBossAnimationTrigger::ResolveLines() {
    // The method runs again at each language change; without the clearing, lines of the former
    // language would stay among the random choices.
    onPlayerShowDialogs_localized.clear();
    for (std::size_t i = 0; i < onPlayerShowDialogs.size(); ++i) {
        const LocalizedMessage message =
            LocalizationHelper::GetLocalizedMessage(onPlayerShowDialogs[i]);
        if (message.hasLocalization) {
            onPlayerShowDialogs_localized.push_back(message.text);
        } else if (i < onPlayerShowDialogs_Default.size()) {
            onPlayerShowDialogs_localized.push_back(onPlayerShowDialogs_Default[i]);
        } else {
            // Neither a translation nor a default line: the code is all there is to say.
            engine::Log::Warning("first meeting '{}': no text and no default line for '{}'",
                                 uniqueIdentificator, onPlayerShowDialogs[i]);
            onPlayerShowDialogs_localized.push_back(onPlayerShowDialogs[i]);
        }
    }
}

void FirstBossAnimationTrigger::Load() {
    if (uniqueIdentificator.empty()) {
        engine::Log::Warning("first meeting on '{}' has no unique id: it plays at every start",
                             Object().Name());
        // Without an id the flag falls back to its default instead of being read, and Save writes
        // nothing either, so the flag lasts only as long as this component.
        data = {};
        return;
    }
    data = SaveLoadSystem::Load<SaveData>(uniqueIdentificator);
}

void FirstBossAnimationTrigger::Save() {
    if (!uniqueIdentificator.empty()) {
        SaveLoadSystem::Save(uniqueIdentificator, data);
    }
}

// The animation controller is consulted only when there is no agent at all; an agent without a
// boss on or above it leads straight to this object's own name.
std::string FirstBossAnimationTrigger::BossName() const {
    // The boss is the object of its agent (or above its animation controller).
    const engine::Component* part = targetNavMeshAgent.Get();
    if (part == nullptr) {
        part = targetCharacterAnimationController.Get();
    }
    if (part != nullptr) {
        const auto* boss = part->Object().Find<RegionBossControllerBase>();
        if (boss == nullptr) {
            boss = part->Object().FindInParents<RegionBossControllerBase>(true);
        }
        if (boss != nullptr) {
            return boss->Name();
        }
    }
    return Object().Name();
}

void FirstBossAnimationTrigger::ObjectAdded(InteractableObjectMarkerBase& marker) {
    // The saved flag stops a repeat after the meeting, `running` stops a second start when the
    // hero leaves and comes back during it, and the last test covers a switched-off trigger whose
    // subscription still stands.
    if (data.isShowedAnimation || running || !IsActiveAndEnabled()) {
        return;
    }
    // Other characters also raise the area's event; the scene is for the object that carries the
    // PlayerController.
    if (marker.Object().Find<PlayerController>() == nullptr) {
        return;
    }
    StartScene();
}

// Arms the safety tween before starting the routine, so control comes back even if the routine
// stalls. The routine kills this tween after its waits of 1.0 and 2.0 s, so a firstSafetyDelay
// under about 3 s would cut a normal scene short.
void FirstBossAnimationTrigger::StartScene() {
    running = true;
    // The tweens capture a Ref rather than `this`, as they can fire after the trigger is
    // destroyed; each callback checks it first.
    engine::Ref<FirstBossAnimationTrigger> self(this);
    fixTween = engine::Tweens::After(firstSafetyDelay, [self] {
        FirstBossAnimationTrigger* trigger = self.Get();
        if (trigger == nullptr) {
            return;
        }
        engine::Log::Info("first meeting with '{}': cut short, control given back",
                          trigger->BossName());
        trigger->GiveBack();
        // The second stage is armed only once the first has fired, so the boss is released
        // secondSafetyDelay after control returns, much as the routine waits between GiveBack and
        // Finish.
        trigger->fixTween1 = engine::Tweens::After(secondSafetyDelay, [self] {
            if (FirstBossAnimationTrigger* t = self.Get()) {
                t->Finish();
            }
        });
    });
    PlayerIconEmotionController::SetEmotion(PlayerIconEmotionController::EmotionType::Angry);
    StartRoutine(SceneRoutine());
}

// First half of the ending, shared by the routine and the safety tween: the hero and camera are
// free while the boss still stands. Each reference is tested on its own, so a missing one doesn't
// keep the others from being restored.
void FirstBossAnimationTrigger::GiveBack() {
    if (CharacterAnimationController* animation = targetCharacterAnimationController.Get()) {
        animation->SetIsCanChangeAnimations(true);
    }
    if (CameraController* camera = cameraController.Get()) {
        camera->SetState(CameraStateBase::CameraStates::PlayerFollow);
    }
    if (PlayerController* hero = playerController.Get()) {
        hero->PlayerAIControll(true);
    }
    // Saved here and not in Finish: leaving the game between the two still counts as a seen
    // meeting, and the next start then leaves the boss's speed alone.
    data.isShowedAnimation = true;
    Save();
}

// Second half of the ending: the boss gets its recorded speed and its marker back, and the trigger
// switches itself off.
void FirstBossAnimationTrigger::Finish() {
    if (engine::NavMeshAgent* agent = targetNavMeshAgent.Get()) {
        agent->speed = startSpeed;
    }
    if (engine::Component* marker = interactableObjectBase.Get()) {
        marker->SetEnabled(true);
    }
    running = false;
    Object().SetActive(false);
    PlayerIconEmotionController::ResetImage();
}

// Timeline: control off, one frame later the camera and the line, after 1 s LevelUp, after 2 more
// s control back, after another 2 s the boss is released. That is about 5 s in all, with the
// player without control for the first 3.
engine::Routine FirstBossAnimationTrigger::SceneRoutine() {
    // Kept as a copy in the routine, so the later log lines don't need to look the boss up again.
    const std::string boss = BossName();
    engine::Log::Info("first meeting with '{}': control off", boss);
    if (PlayerController* hero = playerController.Get()) {
        hero->PlayerAIControll(false);
    }
    co_await engine::NextFrame{};

    const std::string line = Extensions::GetRandom(onPlayerShowDialogs_localized);
    // Without a bubble neither the camera nor the text is used, yet the waits and the animation
    // keep their timing.
    if (DialogBable* bubble = dialogBable.Get()) {
        if (CameraController* camera = cameraController.Get()) {
            camera->SetMoveToTarget(bubble->GetTransform().WorldPosition());
            camera->SetState(CameraStateBase::CameraStates::RegionBossShow);
        }
        bubble->AddDialog(line);
    }
    engine::Log::Info("first meeting with '{}': camera RegionBossShow at the bubble, \"{}\"", boss,
                      line);
    co_await engine::WaitSeconds{1.0};

    if (CharacterAnimationController* animation = targetCharacterAnimationController.Get()) {
        animation->SetAnimation(AnimationKeys::LevelUp);
        // Locked after LevelUp is requested, and unlocked below before Run is requested, so that
        // both requests are made while changes are allowed.
        animation->SetIsCanChangeAnimations(false);
    }
    engine::Log::Info("first meeting with '{}': LevelUp", boss);
    co_await engine::WaitSeconds{2.0};

    // Looked up again, not kept from before the wait, since the boss may have been destroyed in
    // those 2 s.
    if (CharacterAnimationController* animation = targetCharacterAnimationController.Get()) {
        animation->SetIsCanChangeAnimations(true);
        animation->SetAnimation(AnimationKeys::Run);
    }
    GiveBack();
    // Killed right after GiveBack; left alive, it would give control back a second time and arm
    // the second stage.
    fixTween.Kill();
    engine::Log::Info("first meeting with '{}': control back, the meeting is saved", boss);
    co_await engine::WaitSeconds{2.0};

    engine::Log::Info("first meeting with '{}': the boss moves", boss);
    // Has something to stop only when the first safety tween fired earlier; otherwise the second
    // stage was never armed.
    fixTween1.Kill();
    Finish();
}

// --- LastBossShower ---

void LastBossShower::OnWake() {
    playerController = Singleton::TryGetSingleton<PlayerController>();
    if (RegionController* region = regionController.Get()) {
        // Kept for OnDestroyed, which must return the token to this very region even if
        // regionController is set to another one.
        subscribedRegion = region;
        showToken =
            region->OnShowLastBoss.Subscribe(*this, [this](engine::Transform&) { ShowLine(); });
    }
}

void LastBossShower::OnDestroyed() {
    if (RegionController* region = subscribedRegion.Get(); region != nullptr && showToken != 0) {
        region->OnShowLastBoss.Unsubscribe(showToken);
    }
    showToken = 0;
}

// Returns the routine's handle to a direct caller; the region's event handler ignores it.
engine::RoutineHandle LastBossShower::ShowLine() {
    return StartRoutine(LineRoutine());
}

// Must be true before CalculateLine or any use of the three references, which are dereferenced
// there without a test. A hero that wasn't there at OnWake, or has been replaced since, is looked
// up again here.
bool LastBossShower::CanDraw() {
    if (playerController.Get() == nullptr) {
        playerController = Singleton::TryGetSingleton<PlayerController>();
    }
    // Names the first missing part only, in the order hero, target, renderer.
    const char* missing = playerController.Get() == nullptr ? "no hero"
                          : target.Get() == nullptr         ? "no target"
                          : renderer.Get() == nullptr       ? "no line renderer"
                                                            : nullptr;
    if (missing != nullptr) {
        engine::Log::Warning("last boss line on '{}': {}, so no line is drawn", Object().Name(),
                             missing);
        return false;
    }
    return true;
}

void LastBossShower::CalculateLine() {
    int passes = 0;
    // GuidePath stands first in the condition because it fills visualPath: with warnedSmoothing
    // tested first, the path would no longer be recalculated once the warning had been given.
    if (!TargetLineShower::GuidePath(playerController->GetPosition(), target->WorldPosition(),
                                     calculateWeight, YOffset, visualPath, &passes) &&
        !warnedSmoothing) {
        warnedSmoothing = true;
        engine::Log::Warning("last boss line on '{}': {} smoothing passes would draw more than {} "
                             "points; the line is smoothed {} times",
                             Object().Name(), calculateWeight, TargetLineShower::MaxLinePoints,
                             passes);
    }
    renderer->SetPoints(visualPath);
}

// Draws once at once, then again every calculateTimeout seconds. Ends when a needed part is gone
// or the hero is close enough, and in both cases leaves no points on the renderer.
engine::Routine LastBossShower::LineRoutine() {
    if (!CanDraw()) {
        co_return;
    }
    CalculateLine();
    engine::Log::Info("last boss line: {} points to '{}'", visualPath.size(),
                      target->Object().Name());
    while (true) {
        co_await engine::WaitSeconds{calculateTimeout};
        // Checked after each wait, as the hero, target or renderer may have disappeared meanwhile.
        // The renderer can be the missing one, hence its own test before the points are removed.
        if (!CanDraw()) {
            if (engine::LineView* line = renderer.Get()) {
                line->SetPointCount(0);
            }
            co_return;
        }
        const glm::vec3 offset = target->WorldPosition() - playerController->GetPosition();
        // Compares squared lengths and so needs no root: with a clearDistance of 3, an offset of
        // (2, 0, 2) gives 8, under 9, and clears the line. Height counts too, and a hero at
        // exactly clearDistance keeps the line.
        if (glm::dot(offset, offset) < clearDistance * clearDistance) {
            visualPath.clear();
            renderer->SetPointCount(0);
            engine::Log::Info("last boss line to '{}' cleared: the hero is within {} m",
                              target->Object().Name(), clearDistance);
            co_return;
        }
        CalculateLine();
    }
}

// --- BossTrophies ---

void BossTrophies::OnStart() {
    const CharacterGenerator* generator = Singleton::TryGetSingleton<CharacterGenerator>();
    RegionDataController* regions = Singleton::TryGetSingleton<RegionDataController>();
    if (generator == nullptr || regions == nullptr) {
        engine::Log::Warning("boss trophies on '{}': no {}, so no trophies stand", Object().Name(),
                             generator == nullptr ? "character generator" : "region records");
        return;
    }
    // Index of the next free cage, counted across all regions and raised only when a trophy is
    // placed. If the second of three keys has no template, the first boss stands in cage 0 and the
    // third in cage 1.
    std::size_t cage = 0;
    for (const RegionDataController::RegionPartData& record :
         regions->GetAllRegions().regionDataList) {
        for (int key : record.killedRegionDefenceBosses) {
            RegionBossControllerBase* templ = generator->GetBoss(record.location, key);
            if (templ == nullptr) {
                engine::Log::Info("boss trophies: no boss template for location {} and key {}; "
                                  "skipped",
                                  record.location, key);
                continue;
            }
            const engine::Transform* spot =
                cage < cagesPositions.size() ? cagesPositions[cage].Get() : nullptr;
            if (spot == nullptr) {
                engine::Log::Info("boss trophies: no cage {} for '{}' (location {}, key {}); "
                                  "skipped",
                                  cage, templ->Name(), record.location, key);
                continue;
            }
            engine::SceneObject* cloned = nullptr;
            {
                // A trophy defends no region: its binding stays out of the registry while the
                // copy wakes, and goes below.
                RegionDefenceBossHelper::UnboundCopies unbound;
                // Under the root of this object's hierarchy (the location's object, outside
                // every tile): the trophy goes with the location that holds the cages, where a
                // parentless copy would belong to the main scene and outlive the location.
                cloned = &engine::Clone(templ->Object(), spot->WorldPosition(),
                                        glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &GetTransform().Root());
                // Inside the guard's scope, so that a wake brought about by the activation still
                // happens unbound.
                cloned->SetActive(true);
            }
            engine::SceneObject& made = *cloned;
            // Unbound, the copy's binding was never registered; it goes as well, so that nothing
            // finds it on the trophy later.
            if (RegionDefenceBossHelper* binding = made.Find<RegionDefenceBossHelper>()) {
                engine::Destroy(*binding);
            }
            auto* copy = made.Find<RegionBossControllerBase>();
            // The controller's own reference comes first, with a search on the object as the
            // fallback. The band and mode are set already now, so the copy isn't left with its
            // template's values in the frames before it initialises.
            if (Damagable* hp = copy->damagable.Get() != nullptr ? copy->damagable.Get()
                                                                 : made.Find<Damagable>()) {
                hp->SetIsGoodMode(true);
                hp->SetBandType(trophyBand);
            }
            if (CharacterInteractableObjectMarker* marker = copy->Marker()) {
                marker->SetBandType(trophyBand);
            }
            engine::Log::Info("trophy '{}' in cage {}", templ->Name(), cage);
            trophies.emplace_back(copy);
            StartRoutine(StandWithDefenders(copy));
            ++cage;
        }
    }
}

// Takes the Ref by value, so the routine holds its own across frames and simply ends if the trophy
// is destroyed while it waits.
engine::Routine BossTrophies::StandWithDefenders(engine::Ref<RegionBossControllerBase> copy) {
    // The copy initialises when it starts (in a later frame) and takes its template's band again.
    while (copy.Get() != nullptr && !copy->Inited()) {
        co_await engine::NextFrame{};
    }
    RegionBossControllerBase* boss = copy.Get();
    if (boss == nullptr) {
        co_return;
    }
    // No tile shows it: built at once, as an attack leader is.
    if (CharacterAnimationBuilderPart* build = boss->characterAnimationBuilderPart.Get()) {
        build->BuildPartsImmediatly();
    }
    // Comes before the pattern's Init at the end, which takes the band from the boss; in the
    // reverse order the pattern would copy the template's band once more.
    boss->myBandType = trophyBand;
    if (Damagable* hp = boss->Damagable()) {
        hp->SetBandType(trophyBand);
        hp->SetIsGoodMode(true);
    }
    if (CharacterInteractableObjectMarker* marker = boss->Marker()) {
        marker->SetBandType(trophyBand);
    }
    // The pattern copied the template's band at its Init: it takes the trophy's again, or its
    // strikes would spare the gang the trophy chooses as its targets and hit the defenders.
    if (RegionBossAttackBase* pattern = boss->bossAttackType.Get()) {
        pattern->Init(*boss);
    }
}
