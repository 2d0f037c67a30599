/*
 * Builds the surroundings of a hire spot in code and gives tests short calls to drive it and read
 * the results. The DrifterWorld constructor starts the hero's world, registers the shared
 * services, builds the panel and clears the sound and SDK logs; only then are spots made. Enter
 * and Leave raise the area's events directly, without physics, and reactions that take time need
 * Step or StepSeconds. Spots and the panel are handed out as plain pointers into the world, so
 * they must not be used after it is gone.
 */
#pragma once
// Hire spots in the hero's world of locations, made in code: the hero world (camera, hero with its
// inventory), the real analytics reporter, a resource catalogue of types 0 (money), 1 and 2 with
// flight models, the resource transfer service, the buy sound, and the hire panel of the main
// scene (content group, a cell parent holding the inactive cell template, a buy button). A spot
// is a root object with its area, the panel's anchor, a seated model and a working character (a
// bare character with a marker) under it. Spots stand far from the hero, so only the tests' own
// area reports (Enter / Leave) reach them. Header only.

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/characters/CharactersData.h"
#include "game/characters/drifters/HireDrifterCharacterController.h"
#include "game/characters/drifters/HireDrifterCharacterUI.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/CharacterStats.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/screens/hud/ResourceNeedPrefab.h"
#include "sdk/Ads.h"
#include "sdk/Analytics.h"
#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/HeroWorld.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace drifter_tests {

using ResourceTable = HireDrifterCharacterController::ResourceTable;

// Each pair is a resource type and its count, so Table({{1, 2}}) is a price of two of type 1.
inline ResourceTable Table(std::initializer_list<std::pair<int, int>> rows) {
    ResourceTable table;
    for (const auto& [type, count] : rows) {
        table.Set(type, count);
    }
    return table;
}

// Counts of a spot's events.
struct SpotEvents {
    // The callbacks hold `this`, so the counter must stay where it was made; a moved one would
    // leave them counting into the old object. Only events raised after construction are counted.
    explicit SpotEvents(HireDrifterCharacterController& spot) {
        subscriptions.push_back(
            spot.OnHired.SubscribeScoped([this](HireDrifterCharacterController&) { ++hired; }));
        subscriptions.push_back(
            spot.OnPlayerEnterInAreaOnCanHire.SubscribeScoped([this] { ++enterCanHire; }));
        subscriptions.push_back(
            spot.OnPlayerEnterInAreaOnNotCanHire.SubscribeScoped([this] { ++enterCannotHire; }));
        subscriptions.push_back(spot.OnPlayerExitFromArea.SubscribeScoped([this] { ++exited; }));
    }
    int hired = 0;
    int enterCanHire = 0;
    int enterCannotHire = 0;
    int exited = 0;
    // Declared after the counters, so the subscriptions are released before the numbers they write
    // to.
    std::vector<engine::ScopedSubscription> subscriptions;
};

// A bundle of pointers that owns nothing; copying it gives a second view of the same spot.
struct Spot {
    HireDrifterCharacterController* spot = nullptr;
    engine::SceneObject* root = nullptr;
    InteractableAreaHelper* area = nullptr;
    engine::Transform* anchor = nullptr;
    engine::SceneObject* seated = nullptr;
    AICharacterController* worker = nullptr;
    CharacterInteractableObjectMarker* workerMarker = nullptr;
    std::vector<AnimationBuilderPart*> pieces;
};

class DrifterWorld {
public:
    static constexpr double Frame = 1.0 / 60.0;
    static constexpr float farAway = 200.0f;

    DrifterWorld() {
        // This state is static and outlives a single test, so it is reset before the world starts
        // anything.
        RunOnce::ForgetAll();
        w.StartAndPlace();
        w.world.StartAnalytics();
        audio.Add(AudioKey::Interactions_Buy, 0.2f, false, 1.0f);
        audio.Start();
        for (int type : {0, 1, 2}) {
            engine::SceneObject& model =
                engine::SceneObject::Create("Model " + std::to_string(type));
            // The model is only a source for flights, so it stays inactive and is not itself seen
            // in the scene.
            model.SetActive(false);
            ResourcesHelpData::ResourceDataRow row;
            row.key = type;
            row.value.resourceModelPrefab = engine::Ref<engine::Transform>(model.GetTransform());
            catalogue->data.push_back(row);
            catalogue->resourcesKeys.push_back({"Res" + std::to_string(type), type});
        }
        // The services are registered before the panel and the first spot exist, so both can find
        // them from their first frame. The shared pointers here keep the two data objects alive as
        // long as this world.
        Singleton::AddSingleton(*catalogue);
        Singleton::AddSingleton(*factors);
        engine::SceneObject& mover = engine::SceneObject::Create("MoveResourceController");
        transfers = &mover.Add<MoveResourceController>();
        Singleton::AddSingleton(*transfers);
        MakePanel();
        // Two frames let the panel and services start; the logs are cleared after that, so a test
        // sees only what it causes itself.
        Step(2);
        engine::AudioLog::Clear();
        sdk::ClearAnalytics();
        sdk::ClearAdCalls();
    }

    // The hire panel: content group, cell parent with an inactive cell template, a buy button.
    void MakePanel() {
        engine::SceneObject& root = engine::SceneObject::Create("Hire Panel");
        // Inactive until the panel's references are assigned below, so it never starts half wired.
        root.SetActive(false);
        group = &root.Add<engine::CanvasGroup>();
        engine::SceneObject& cellsObject =
            engine::SceneObject::Create("Cells", &root.GetTransform());
        cells = &cellsObject.GetTransform();
        engine::SceneObject& cell = engine::SceneObject::Create("Cell", cells);
        cell.SetActive(false);
        auto& cellTemplate = cell.Add<ResourceNeedPrefab>();
        engine::SceneObject& icon = engine::SceneObject::Create("Icon", &cell.GetTransform());
        cellTemplate.resourceImage = &icon.Add<engine::Image>();
        engine::SceneObject& text = engine::SceneObject::Create("Count", &cell.GetTransform());
        cellTemplate.resourceText = &text.Add<engine::TextLabel>();
        engine::SceneObject& buttonObject =
            engine::SceneObject::Create("Buy", &root.GetTransform());
        buy = &buttonObject.Add<engine::Button>();
        panel = &root.Add<HireDrifterCharacterUI>();
        panel->content = group;
        panel->resourceNeedPrefab = &cellTemplate;
        panel->resourceNeedPrefabParrent = cells;
        panel->buyButton = buy;
        panel->noResourceColor = noResource;
        root.SetActive(true);
    }

    // A spot priced `price`, with `pieces` build pieces stacked highest first; started (its
    // seated set-up runs 0.1 s later).
    Spot MakeSpot(const ResourceTable& price, int pieces = 0, int drifterType = 10) {
        Spot s;
        // The counter rises before it is used, so the first spot is "Spot 1" at x = 220 and the
        // second stands at 240, 20 units apart.
        s.root = &engine::SceneObject::Create("Spot " + std::to_string(++made));
        s.root->SetActive(false);
        s.root->GetTransform().SetWorldPosition({farAway + 20.0f * static_cast<float>(made), 0, 0});
        engine::SceneObject& areaObject =
            engine::SceneObject::Create("Area", &s.root->GetTransform());
        areaObject.Add<engine::Rigidbody>();
        areaObject.Add<engine::Collider>().SetTrigger(true);
        s.area = &areaObject.Add<InteractableAreaHelper>();
        s.anchor = &engine::SceneObject::Create("Anchor", &s.root->GetTransform()).GetTransform();
        s.anchor->SetLocalPosition({0.0f, 2.0f, 0.0f});
        s.seated = &engine::SceneObject::Create("Seated", &s.root->GetTransform());
        engine::SceneObject& workerObject =
            engine::SceneObject::Create("Worker", &s.root->GetTransform());
        workerObject.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        s.workerMarker = &workerObject.Add<CharacterInteractableObjectMarker>();
        s.worker = &workerObject.Add<AICharacterController>();
        // Made anew for each spot, so a change to one worker's stats does not reach another's.
        auto stats = std::make_shared<CharacterStats>();
        stats->hp = 10.0f;
        s.worker->characterStats = stats;
        s.worker->myInteractableObject = s.workerMarker;
        s.spot = &s.root->Add<HireDrifterCharacterController>();
        HireDrifterCharacterController& spot = *s.spot;
        spot.regionType = 0;
        spot.drifterType = drifterType;
        spot.openCost.SetResource(price);
        spot.uiPosition = s.anchor;
        spot.interactableAreaHelper = s.area;
        spot.sitCharacter = &s.seated->GetTransform();
        spot.workedCharacter = s.worker;
        spot.drifterCharacterAnimations = {{nullptr, nullptr, 1.5f}};
        for (int i = 0; i < pieces; ++i) {
            engine::SceneObject& piece =
                engine::SceneObject::Create("Piece " + std::to_string(i), &s.root->GetTransform());
            // Heights fall with the index: three pieces stand at 3, 2 and 1. The scale of 2 lets a
            // test tell a piece returned to its own scale from one set to 1.
            piece.GetTransform().SetLocalPosition({0.0f, static_cast<float>(pieces - i), 0.0f});
            piece.GetTransform().SetLocalScale(glm::vec3(2.0f));
            s.pieces.push_back(&piece.Add<AnimationBuilderPart>());
            spot.moveRenderers.emplace_back(s.pieces.back());
        }
        // Comes after the last field is set, because the spot and its area start in the step that
        // follows.
        s.root->SetActive(true);
        Step(); // starts
        return s;
    }
    // Made and seated.
    Spot MakeSeated(const ResourceTable& price, int pieces = 0) {
        Spot s = MakeSpot(price, pieces);
        // Twice the 0.1 s delay of the seated set-up, so that has run when the spot is returned.
        StepSeconds(0.2);
        return s;
    }

    // The area reporting a marker, as its trigger contacts do: only while it works.
    static void Enter(const Spot& s, InteractableObjectMarkerBase& marker) {
        // An area that is switched off drops the report silently, so a test that expects no
        // reaction should know which of the two it is seeing.
        if (s.area->isWork) {
            s.area->OnObjectAdd.Raise(marker);
        }
    }
    static void Leave(const Spot& s, InteractableObjectMarkerBase& marker) {
        if (s.area->isWork) {
            s.area->OnObjectRemove.Raise(marker);
        }
    }
    // Reports the hero's own marker; the two-argument form is for other characters, such as a
    // spot's worker.
    void Enter(const Spot& s) { Enter(s, *w.rig->marker); }
    void Leave(const Spot& s) { Leave(s, *w.rig->marker); }

    InventoryDataHolder& Wallet() { return *w.rig->inventory; }
    void Give(int type, int count) { Wallet().AddResource(type, count); }
    CameraStateBase::CameraStates Camera() const { return w.camera->CurStateKey(); }

    // The panel reads as shown once its fade-in is over.
    bool PanelShown() const {
        // All three are required, so a panel halfway through a fade counts as not shown, as does
        // one that is visible but takes no touches.
        return group->Alpha() > 0.99f && group->Interactable() && group->BlocksTouches();
    }

    // The SDK calls of one event name, as JSON parameter arrays.
    static std::vector<std::string> Calls(const std::string& name) {
        std::vector<std::string> found;
        for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
            // The quotes are part of the search, so "hire" does not match "hire_done". The name is
            // looked for anywhere in the parameters, and matches keep the order of the calls.
            if (call.parameters.find("\"" + name + "\"") != std::string::npos) {
                found.push_back(call.parameters);
            }
        }
        return found;
    }

    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds, Frame); }

    // Declared first, so the hero's world is up before the other members and the constructor body
    // use it, and goes down last.
    game_tests::HeroWorld w;
    audio_tests::AudioTestRig audio;
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    std::shared_ptr<CharactersData> factors = std::make_shared<CharactersData>();
    MoveResourceController* transfers = nullptr;
    HireDrifterCharacterUI* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Transform* cells = nullptr;
    engine::Button* buy = nullptr;
    engine::Color noResource{1.0f, 0.0f, 0.0f, 1.0f};
    int made = 0;
};

} // namespace drifter_tests
