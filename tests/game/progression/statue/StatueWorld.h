#pragma once
// The base statue made in code over the analytics world's hero (its inventory, registered as the
// hero): the SDK with a chosen network and server time, the server clock, the perk service, the
// resource transfer service with flight models for resources 1 and 2, and a statue far from the
// hero with its area, bubble, level label, countdown, marking, effect and no-internet text (one
// piece per stage, in table order; beforeWake may edit the table before the statue wakes). The
// tests raise the area's reports themselves (Enter / Leave). Restart quits the game (statue and
// clock go, the store closes) and starts it again with the server this many seconds later.
// Header only.

#include "tests/game/interaction/blockers/BubbleRig.h"
#include "tests/support/game/AnalyticsTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/clock/DeviceClock.h"
#include "game/foundation/clock/UserTimeTracker.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/statue/Statue.h"
#include "game/progression/statue/StatueDisplays.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKit.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game_tests {

inline ResourcesHelpData::SavedResourceData Price(std::initializer_list<std::pair<int, int>> rows) {
    ResourcesHelpData::SavedResourceData price;
    for (const auto& [type, count] : rows) {
        price.AddResource(type, count);
    }
    return price;
}

// One level: its shown number, its bonus and its stages as (minutes, price).
struct LevelSpec {
    int number = 1;
    ModifierUpgrade bonus{ModifierKey::MaxHp, 10.0f};
    std::vector<std::pair<int, ResourcesHelpData::SavedResourceData>> stages;
};

class StatueWorld {
public:
    static constexpr const char* Id = "base_statue";
    static constexpr long long ServerStart = 1767225600;

    explicit StatueWorld(std::vector<LevelSpec> table, ZellKitNetwork reach = ZellKitNetwork::Local)
        : levels(std::move(table)), network(reach) {
        // The device's own clock is five hours off the server's: a stamp from it would show.
        DeviceClock::SetForTests(DateTime::FromUnixSeconds(ServerStart).AddHours(5));
        Configure(ServerStart, reach);
        ZellKit::Start(ZellKitConfig{"testkey"});
        w.hero->Object().Add<CharacterInteractableObjectMarker>();
        // The statue's tests give the hero what they need; it starts with nothing.
        for (auto [type, count] : AnalyticsTestWorld::HeroHolds) {
            w.heroInventory->RemoveResource(type, count);
        }
        for (int type : {1, 2}) {
            engine::SceneObject& model =
                engine::SceneObject::Create("Model " + std::to_string(type));
            model.SetActive(false);
            ResourcesHelpData::ResourceDataRow row;
            row.key = type;
            row.value.resourceModelPrefab = engine::Ref<engine::Transform>(model.GetTransform());
            w.resources->data.push_back(row);
        }
        mover =
            &engine::SceneObject::Create("MoveResourceController").Add<MoveResourceController>();
        Singleton::AddSingleton(*mover);
        modifiers = &engine::SceneObject::Create("Modifiers").Add<Modifiers>();
        modifiers->help = help;
        modifiers->upgrades = upgrades;
        Singleton::AddSingleton(*modifiers);
        StartClock();
    }
    ~StatueWorld() { DeviceClock::SetForTests(std::nullopt); }

    static void Configure(long long serverTime, ZellKitNetwork reach) {
        sdk::SdkSettings settings;
        settings.serverTimestamp = serverTime;
        settings.network = reach;
        sdk::Configure(settings);
    }

    // The statue with its parts, made and woken; it starts once the clock has (a frame later).
    Statue& MakeStatue() {
        engine::SceneObject& root = engine::SceneObject::Create("Statue");
        root.SetActive(false);
        root.GetTransform().SetWorldPosition({200.0f, 0.0f, 0.0f});
        auto child = [&root](const char* name) -> engine::SceneObject& {
            return engine::SceneObject::Create(name, &root.GetTransform());
        };
        engine::SceneObject& areaObject = child("Area");
        areaObject.Add<engine::Rigidbody>();
        areaObject.Add<engine::Collider>().SetTrigger(true);
        areaObject.Add<InteractableAreaHelper>();
        markingObject = &child("Marking");
        MakeBubbleRig(&root.GetTransform());
        engine::SceneObject& labelObject = child("Level");
        auto& label = labelObject.Add<StatueLevelUI>();
        label.content = &labelObject.GetTransform();
        label.levelText = &labelObject.Add<engine::TextLabel>();
        label.level_default = "Level ";
        engine::SceneObject& timerObject = child("Timer");
        auto& countdown = timerObject.Add<StatueTimer>();
        countdown.content = &timerObject;
        countdown.timerText = &timerObject.Add<engine::TextLabel>();
        countdown.timerFormat = "{0}:{1}:{2}";
        statue = &root.Add<Statue>();
        statue->uniqueIdentificator = Id;
        statue->areaUI = &markingObject->GetTransform();
        statue->moveResourcePoint = &child("Drop").GetTransform();
        statue->buildingParticle = &child("Dust").Add<engine::ParticleEmitter>();
        statue->particleParent = &statue->buildingParticle->GetTransform();
        statue->modifiersPercentText = &child("Bonus").Add<engine::TextLabel>();
        statue->modifiersSprite = &child("Bonus Icon").Add<engine::SpriteView>();
        statue->noInternetText = &child("No Internet").Add<engine::TextLabel>();
        statue->noInternet_code = "statue_no_internet";
        statue->noInternet_default = "No internet";
        statue->buildingSounds.clear();
        pieces.clear();
        for (const LevelSpec& spec : levels) {
            StatueLevelData level;
            level.level = spec.number;
            level.modifierUpgrade = spec.bonus;
            for (const auto& [minutes, price] : spec.stages) {
                BuildingStages stage;
                stage.buildTime = minutes;
                stage.requiredResources = price;
                engine::SceneObject& piece = child("Piece");
                pieces.push_back(&piece);
                stage.visualParts.emplace_back(&piece.GetTransform());
                level.buildStages.push_back(stage);
            }
            statue->levelsData.push_back(level);
        }
        if (beforeWake) {
            beforeWake(*statue);
        }
        root.SetActive(true);
        Step(2);
        return *statue;
    }

    // The game quits and starts again `secondsLater` by the server, over the same store.
    Statue& Restart(double secondsLater) {
        engine::Destroy(statue->Object());
        engine::Destroy(clock->Object());
        Step(1);
        w.world.ReopenStore();
        Configure(ServerStart + static_cast<long long>(secondsLater), network);
        StartClock();
        return MakeStatue();
    }

    void Enter() { Area().OnObjectAdd.Raise(HeroMarker()); }
    void Leave() { Area().OnObjectRemove.Raise(HeroMarker()); }
    CharacterInteractableObjectMarker& HeroMarker() {
        return *w.hero->Object().Find<CharacterInteractableObjectMarker>();
    }
    InteractableAreaHelper& Area() { return *statue->interactableAreaHelper.Get(); }
    BlockerInfoUI& Bubble() { return *statue->blockerInfoUI.Get(); }
    StatueTimer& Timer() { return *statue->timer.Get(); }
    std::string TimerText() { return Timer().timerText->Text(); }
    bool TimerShown() { return Timer().Object().IsActiveSelf(); }
    bool AreaShown() { return Area().Object().IsActiveSelf() && Area().isWork; }
    std::string LevelText() { return statue->levelUI->levelText->Text(); }
    bool LevelShown() { return statue->levelUI->content->Object().IsActiveSelf(); }
    // (required, paid) on the bubble's row of the type; (-1, -1) without a row.
    std::pair<int, int> Row(int type) {
        const BlockerInfoResourceNeedUIPart* row = Bubble().Row(type);
        return row != nullptr ? std::pair{row->MaxCount(), row->CurCount()} : std::pair{-1, -1};
    }

    void Give(int type, int count) { w.heroInventory->AddResource(type, count); }
    int Held(int type) { return w.heroInventory->GetResource(type); }
    int Spent(int type) {
        const int* paid = statue->SpentResources().Find(type);
        return paid != nullptr ? *paid : 0;
    }
    float MaxHp() { return modifiers->GetModifierByKey(ModifierKey::MaxHp).Value(); }
    std::string Stored() { return w.world.Store().GetString(Id); }
    DateTime ServerNow() { return clock->CurrentDateTime(); }

    void Step(int frames = 1) { w.world.StepFrames(frames); }
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds); }

    AnalyticsTestWorld w;
    std::vector<LevelSpec> levels;
    ZellKitNetwork network = ZellKitNetwork::Local;
    std::shared_ptr<ModifiersHelpData> help = std::make_shared<ModifiersHelpData>();
    std::shared_ptr<ModifiersUpgradesData> upgrades = std::make_shared<ModifiersUpgradesData>();
    MoveResourceController* mover = nullptr;
    Modifiers* modifiers = nullptr;
    UserTimeTracker* clock = nullptr;
    Statue* statue = nullptr;
    engine::SceneObject* markingObject = nullptr;
    std::vector<engine::SceneObject*> pieces;
    // Runs on every statue made, after its table is filled and before it wakes.
    std::function<void(Statue&)> beforeWake;

private:
    void StartClock() {
        clock = &engine::SceneObject::Create("Clock").Add<UserTimeTracker>();
        clock->uniqueId = "clock";
        Singleton::AddSingleton(*clock);
    }
};

} // namespace game_tests
