#pragma once
// Blockers in the hero's world of locations, made in code: the hero world (location 2 loaded,
// tile 201 open, 202 and 203 closed; camera, emotion icon, the hero with its inventory), the real
// analytics reporter, the audio service with the door, tile and container sounds, a resource
// catalogue of types 0 (money), 1 and 2 with flight models, the resource transfer service and the
// blocker cost table. Blockers stand far from the hero, so only the tests' own area reports
// (Enter / Leave, raised as the area raises them) reach them. Header only.

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/serial/JsonCore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/blockers/BlockerBase.h"
#include "game/interaction/blockers/BlockerInfoUI.h"
#include "game/interaction/blockers/BlockerOpenCostData.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/shop_ads/ADSController.h"
#include "sdk/Ads.h"
#include "sdk/Analytics.h"
#include "tests/game/interaction/blockers/BubbleRig.h"
#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/HeroWorld.h"
#include "tests/support/game/RealServices.h"

#include <glm/vec3.hpp>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace blocker_tests {

using CostTable = BlockerOpenCostData::CostTable;

inline CostTable Cost(std::initializer_list<std::pair<int, int>> rows) {
    CostTable table;
    for (const auto& [type, count] : rows) {
        table.Set(type, count);
    }
    return table;
}

// What a test sets on a blocker before it wakes.
struct BlockerSetup {
    BlockerSetup(std::string blockerId, CostTable blockerCost, int openedTile = 0,
                 std::vector<int> extra = {})
        : id(std::move(blockerId)), cost(std::move(blockerCost)), tile(openedTile),
          extraTiles(std::move(extra)) {}

    std::string id;
    CostTable cost;
    int tile = 0; // 0: opens no tile
    std::vector<int> extraTiles;
    std::string place = "blocker_place";
    // False: the cost table has no row for the blocker's key, so it costs the default.
    bool keyed = true;
};

// Counts of a blocker's events.
struct BlockerEvents {
    explicit BlockerEvents(BlockerBase& blocker) {
        subscriptions.push_back(blocker.OnUnlocked.SubscribeScoped([this] { ++unlocked; }));
        subscriptions.push_back(blocker.OnOpended.SubscribeScoped([this] { ++opened; }));
        subscriptions.push_back(blocker.OnLoadingEnd.SubscribeScoped([this] { ++loadingEnd; }));
        subscriptions.push_back(blocker.OnPlayerEnterInArea.SubscribeScoped([this] { ++entered; }));
        subscriptions.push_back(blocker.OnPlayerExitFromArea.SubscribeScoped([this] { ++exited; }));
    }
    int unlocked = 0;
    int opened = 0;
    int loadingEnd = 0;
    int entered = 0;
    int exited = 0;
    std::vector<engine::ScopedSubscription> subscriptions;
};

// One soft-currency report as the analytics reporter sent it.
struct SoftOutcome {
    int amount = 0;
    int before = 0;
    std::string place;
    friend bool operator==(const SoftOutcome&, const SoftOutcome&) = default;
};

inline std::vector<SoftOutcome> SoftOutcomes() {
    std::vector<SoftOutcome> reports;
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
        if (call.operation == "trackSoftOutcome") {
            engine::Json parameters = engine::Json::parse(call.parameters);
            reports.push_back({parameters.at(0).get<int>(), parameters.at(1).get<int>(),
                               parameters.at(2).get<std::string>()});
        }
    }
    return reports;
}

inline std::ostream& operator<<(std::ostream& out, const SoftOutcome& report) {
    return out << "(" << report.amount << ", " << report.before << ", " << report.place << ")";
}

class BlockerWorld {
public:
    static constexpr double Frame = 1.0 / 60.0;
    // Where blockers stand: far from the hero and from the tiles' colliders.
    static constexpr float farAway = 200.0f;

    // withCostTable false: no BlockerOpenCostData is registered (a wiring mistake).
    explicit BlockerWorld(bool withCostTable = true) {
        RunOnce::ForgetAll();
        w.StartAndPlace();
        w.world.StartAnalytics();
        for (AudioKey key : {AudioKey::Interactions_Door_Open, AudioKey::Resource_LastItem_Spend,
                             AudioKey::Tile_Unlock_Ground, AudioKey::Tile_Container_Drop_01,
                             AudioKey::Tile_Container_Drop_02, AudioKey::Tile_Container_Drop_03}) {
            audio.Add(key, 0.3f, false, 1.0f);
        }
        audio.Start();
        for (int type : {0, 1, 2}) {
            engine::SceneObject& model =
                engine::SceneObject::Create("Model " + std::to_string(type));
            model.SetActive(false);
            ResourcesHelpData::ResourceDataRow row;
            row.key = type;
            row.value.resourceModelPrefab = engine::Ref<engine::Transform>(model.GetTransform());
            catalogue->data.push_back(row);
            catalogue->resourcesKeys.push_back({"Resource " + std::to_string(type), type});
        }
        Singleton::AddSingleton(*catalogue);
        engine::SceneObject& mover = engine::SceneObject::Create("MoveResourceController");
        transfers = &mover.Add<MoveResourceController>();
        Singleton::AddSingleton(*transfers);
        if (withCostTable) {
            Singleton::AddSingleton(*costs);
        }
        Step(2);
        engine::AudioLog::Clear();
        sdk::ClearAnalytics();
        sdk::ClearAdCalls();
    }

    InventoryDataHolder& Inventory() { return *w.rig->inventory; }
    CharacterInteractableObjectMarker& HeroMarker() { return *w.rig->marker; }

    // A blocker of kind T with an area (one trigger box), a landing point and `pieces` pieces
    // stacked 1 m apart, woken with `setup`; `configure` sets the kind's own fields before it
    // wakes.
    template <class T, class Configure>
    T& Make(const BlockerSetup& setup, Configure configure, int pieces = 0) {
        const int key = 100 + made++;
        if (setup.keyed) {
            costs->SetOpenCost(key, setup.cost);
        }
        engine::SceneObject& root = engine::SceneObject::Create("Blocker " + setup.id);
        root.SetActive(false);
        root.GetTransform().SetWorldPosition({farAway + 20.0f * static_cast<float>(made), 0, 0});
        engine::SceneObject& areaObject = engine::SceneObject::Create("Area", &root.GetTransform());
        areaObject.Add<engine::Rigidbody>();
        areaObject.Add<engine::Collider>().SetTrigger(true);
        auto& area = areaObject.Add<InteractableAreaHelper>();
        engine::SceneObject& point = engine::SceneObject::Create("Drop", &root.GetTransform());
        BlockerInfoUI* bubble = &MakeBubble(root.GetTransform());
        auto& blocker = root.Add<T>();
        blocker.blockerUniqueKey = key;
        blocker.uniqueIdentificator = setup.id;
        blocker.placeFromAnalytics = setup.place;
        blocker.interactableArea = &area;
        blocker.moveResourcePoint = &point.GetTransform();
        blocker.resourceCountBable = bubble;
        blocker.isOpenNewLocation = setup.tile != 0;
        blocker.openLocationKey = setup.tile;
        blocker.openLocationCameraTarget = &point.GetTransform();
        blocker.isOpenAdditionalTile = !setup.extraTiles.empty();
        blocker.checkAndOpenAdditionalTile = setup.extraTiles;
        for (int i = 0; i < pieces; ++i) {
            // Listed highest first, so that the drop's height order shows.
            engine::SceneObject& piece =
                engine::SceneObject::Create("Piece " + std::to_string(i), &root.GetTransform());
            piece.GetTransform().SetLocalPosition({0.0f, static_cast<float>(pieces - i), 0.0f});
            piece.GetTransform().SetLocalScale(glm::vec3(2.0f));
            blocker.moveRenderers.emplace_back(&piece.Add<AnimationBuilderPart>());
        }
        configure(blocker);
        root.SetActive(true);
        return blocker;
    }
    template <class T>
    T& Make(const BlockerSetup& setup) {
        return Make<T>(setup, [](T&) {});
    }
    // Made, started and loaded (the record is read 0.1 s after the start).
    template <class T>
    T& MakeLoaded(const BlockerSetup& setup) {
        T& blocker = Make<T>(setup);
        StepSeconds(0.2);
        return blocker;
    }

    // The resources-needed bubble over a blocker: its content panel, the rows' parent and an
    // inactive row template with an icon and three texts.
    static BlockerInfoUI& MakeBubble(engine::Transform& parent) {
        return game_tests::MakeBubbleRig(&parent);
    }
    static BlockerInfoUI& Bubble(BlockerBase& blocker) { return *blocker.resourceCountBable.Get(); }
    // (required, paid) shown on the type's row; (-1, -1) without a row.
    static std::pair<int, int> Row(BlockerBase& blocker, int type) {
        const BlockerInfoResourceNeedUIPart* row = Bubble(blocker).Row(type);
        return row != nullptr ? std::pair{row->MaxCount(), row->CurCount()} : std::pair{-1, -1};
    }

    // The area reporting a marker, as its trigger contacts do: only while it works.
    static void Enter(BlockerBase& blocker, InteractableObjectMarkerBase& marker) {
        InteractableAreaHelper& area = *blocker.interactableArea.Get();
        if (area.isWork) {
            area.OnObjectAdd.Raise(marker);
        }
    }
    static void Leave(BlockerBase& blocker, InteractableObjectMarkerBase& marker) {
        InteractableAreaHelper& area = *blocker.interactableArea.Get();
        if (area.isWork) {
            area.OnObjectRemove.Raise(marker);
        }
    }
    void Enter(BlockerBase& blocker) { Enter(blocker, HeroMarker()); }
    void Leave(BlockerBase& blocker) { Leave(blocker, HeroMarker()); }

    // A character that is not the hero.
    CharacterInteractableObjectMarker& Stranger() {
        return engine::SceneObject::Create("Stranger").Add<CharacterInteractableObjectMarker>();
    }

    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds, Frame); }
    double Now() { return w.Now(); }
    std::string Stored(const std::string& key) { return w.world.Stored(key); }
    static std::string Record(const std::string& id) { return id + "_BlockerObject"; }
    bool TileOpen(int key) {
        LocationController* location = w.world.Controller().CurLocationController();
        return location != nullptr && location->IsOpenTile(key);
    }

    game_tests::HeroWorld w;
    audio_tests::AudioTestRig audio;
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    std::shared_ptr<BlockerOpenCostData> costs = std::make_shared<BlockerOpenCostData>();
    MoveResourceController* transfers = nullptr;
    // Blockers made so far: each gets its own cost key and place.
    int made = 0;
};

} // namespace blocker_tests
