/*
 * The WorkbenchWorld constructor builds everything the benches need, and a test then adds its own
 * with MakeBench and, if it needs one, a panel with MakePanel. Wallet, tickets, ads and held
 * weapon are set before Enter, which raises the area's event with the hero's marker. The bench
 * answers through the static events of UIController, and HubLog writes each one it follows as a
 * short text that tests compare in order, so no panel is needed to see what a bench did.
 * Singletons and the sound, analytics and ad logs are reached through static calls, so the
 * constructor resets what earlier tests left and clears the logs as its last step.
 */
#pragma once
// Weapon upgrade workbenches in the hero's world of locations, made in code: the hero world (the
// hero holds the demo knife, level 1), the real analytics reporter and ads gateway, a resource
// catalogue of types 1 and 2 with flight models (maxCountInRV set per test), the transfer
// service, the UI sounds, an upgrade table (melee: knife 1 -> pipe 2 -> "axe_4" level 4; ranged:
// pistol -> "rifle_2" level 2), both upgrade panels and the rewarded pop-up of the main scene. A
// workbench is a root object far from the hero with its area, anchors and pieces; the tests raise
// the area's reports themselves (Enter / Leave). The hub's workbench events are recorded. Header
// only.

#include "engine/audio/AudioLog.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/blockers/BlockerInfoUI.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/drops/ResourceDropCounter.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/progression/workbenches/WeaponUpgradeData.h"
#include "game/progression/workbenches/WeaponUpgradeUI.h"
#include "game/progression/workbenches/WeaponUpgradeWorkbenches.h"
#include "game/screens/hud/ResourceNeedPrefab.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/WeaponUpgradeRVUI.h"
#include "sdk/Ads.h"
#include "sdk/Analytics.h"
#include "sdk/SdkSettings.h"
#include "tests/support/game/AdsTestWorld.h"
#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/HeroWorld.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace workbench_tests {

using ResourceTable = WeaponUpgradeDataPart::ResourceTable;

// Writes a price as pairs of resource type and count: Table({{1, 40}, {2, 10}}) is 40 of type 1
// and 10 of type 2.
inline ResourceTable Table(std::initializer_list<std::pair<int, int>> rows) {
    ResourceTable table;
    for (const auto& [type, count] : rows) {
        table.Set(type, count);
    }
    return table;
}

// Makes a weapon in memory, without an asset file. It serves melee and ranged stats alike because
// both have these four fields; the attack range is fixed at 1.
template <class Stats>
std::shared_ptr<Stats> MakeWeapon(const std::string& id, float level, float power) {
    auto weapon = std::make_shared<Stats>();
    weapon->weaponUniqueIdentificator = id;
    weapon->weaponLevel = level;
    weapon->weaponPower = power;
    weapon->weaponAttackRange = 1.0f;
    return weapon;
}

// A row without a weapon gives an empty text, so the hub log can name any row without checking it
// first.
inline std::string IdOf(const WeaponUpgradeDataPart& part) {
    return part.Weapon() != nullptr ? part.Weapon()->weaponUniqueIdentificator : "";
}

// What the hub's workbench events carried, in order.
struct HubLog {
    // The handlers capture this, so a HubLog must stay where it was built; after a copy or move
    // they would still write to the old object.
    HubLog() {
        auto add = [this](engine::ScopedSubscription s) {
            subscriptions.push_back(std::move(s));
        };
        // The rows are turned into text during the call, so the log keeps no reference to them.
        // The purchase callback is ignored here; only the anchor's address is kept.
        add(UIController::OnWeaponUpgradeAreaEnter.SubscribeScoped(
            [this](const WeaponUpgradeDataPart& next, const WeaponUpgradeDataPart& cur,
                   engine::Transform& anchor, const UIController::Callback&) {
                events.push_back("enter " + IdOf(next) + " after " + IdOf(cur));
                lastAnchor = &anchor;
            }));
        add(UIController::OnWeaponUpgradeMaxLevel.SubscribeScoped(
            [this](engine::Transform&) { events.push_back("max"); }));
        add(UIController::OnWeaponUpgradeAreaExit.SubscribeScoped(
            [this] { events.push_back("exit"); }));
        // The ranged events get their own prefix, so a melee bench that raised a ranged event
        // would fail the comparison.
        add(UIController::OnRangeWeaponUpgradeEnter.SubscribeScoped(
            [this](const WeaponUpgradeDataPart& next, const WeaponUpgradeDataPart& cur,
                   engine::Transform&, const UIController::Callback&) {
                events.push_back("ranged enter " + IdOf(next) + " after " + IdOf(cur));
            }));
        add(UIController::OnRangeWeaponMaxLevel.SubscribeScoped(
            [this](engine::Transform&) { events.push_back("ranged max"); }));
        add(UIController::OnRangeWeaponUpgradeAreaExit.SubscribeScoped(
            [this] { events.push_back("ranged exit"); }));
        // The text puts the count before the type, the reverse of the parameters: type 2 with
        // count 10 becomes "offer 10 of 2".
        add(UIController::OnShowWorkbenchRVUI.SubscribeScoped(
            [this](engine::Transform&, int type, int count, const UIController::Callback& buy) {
                events.push_back("offer " + std::to_string(count) + " of " + std::to_string(type));
                // Kept beyond the event, so a test can press the offer later, after clearing the
                // log. A newer offer replaces it.
                offerAction = buy;
            }));
        add(UIController::OnHideWorkbenchRVUI.SubscribeScoped(
            [this] { events.push_back("offer hidden"); }));
        add(UIController::OnShowNoAdsUIPopUp.SubscribeScoped(
            [this](glm::vec3) { events.push_back("no ads"); }));
    }
    std::vector<std::string> events;
    // Set by the melee enter event only, and not reset on exit.
    engine::Transform* lastAnchor = nullptr;
    // Empty until the first offer, so tests check it before calling it.
    UIController::Callback offerAction;
    // Declared last and so destroyed first: the handlers are let go before the list of events they
    // write to.
    std::vector<engine::ScopedSubscription> subscriptions;
};

// Pointers into the scene, which owns the objects. Use a fresh Bench for each MakeBench call: the
// pointers are overwritten, but the pieces are appended to those already there.
struct Bench {
    engine::SceneObject* root = nullptr;
    InteractableAreaHelper* area = nullptr;
    engine::Transform* anchor = nullptr;
    engine::Transform* rvAnchor = nullptr;
    engine::Transform* movePoint = nullptr;
    std::vector<AnimationBuilderPart*> pieces;
};

class WorkbenchWorld {
public:
    static constexpr double Frame = 1.0 / 60.0;

    WorkbenchWorld() {
        // Both resets come before the hero world starts, so that its start does not meet state
        // kept by an earlier test.
        RunOnce::ForgetAll();
        game_tests::ResetAdsStatics();
        w.StartAndPlace();
        w.world.StartAnalytics();
        for (AudioKey key :
             {AudioKey::UI_Reveal, AudioKey::UI_Button_Reward, AudioKey::Interactions_New_Weapon}) {
            audio.Add(key, 0.2f, false, 1.0f);
        }
        audio.Start();
        // The order matters to tests that index the rows: data[0] is type 1 and data[1] is type 2.
        for (int type : {1, 2}) {
            engine::SceneObject& model =
                engine::SceneObject::Create("Model " + std::to_string(type));
            // The model is a template for the flights and stays switched off itself.
            model.SetActive(false);
            ResourcesHelpData::ResourceDataRow row;
            row.key = type;
            row.value.resourceModelPrefab = engine::Ref<engine::Transform>(model.GetTransform());
            row.value.resourceSprite = std::make_shared<engine::Texture>();
            // Below the axe's price of 40 of type 1, so that offer is cut to 25, while the pipe's
            // 3 and 2 pass whole.
            row.value.maxCountInRV = 25;
            catalogue->data.push_back(row);
            // The text key, Res1 or Res2, is the name under which analytics reports the type.
            catalogue->resourcesKeys.push_back({"Res" + std::to_string(type), type});
        }
        // Registered by reference: a test may still change the catalogue afterwards and the
        // benches see it. The shared pointer in this class keeps it alive.
        Singleton::AddSingleton(*catalogue);
        engine::SceneObject& mover = engine::SceneObject::Create("MoveResourceController");
        transfers = &mover.Add<MoveResourceController>();
        Singleton::AddSingleton(*transfers);
        knife = w.demo->LoadAssetOf<MelleeWeaponStats>("data/weapons/Knife.asset.json");
        pipe = w.demo->LoadAssetOf<MelleeWeaponStats>("data/weapons/Pipe.asset.json");
        pistol = w.demo->LoadAssetOf<RangeWeaponStats>("data/weapons/Pistol.asset.json");
        // Level 3 is left out between the pipe and the axe, so a floor of 3 falls between two
        // rows.
        axe = MakeWeapon<MelleeWeaponStats>("axe_4", 4.0f, 30.5f);
        rifle = MakeWeapon<RangeWeaponStats>("rifle_2", 2.0f, 25.0f);
        // Row order is upgrade order. The knife starts the chain and has no price; each later row
        // carries the price of reaching it.
        table->meleeWeaponUpgrade = {
            {knife, {}}, {pipe, Table({{1, 3}, {2, 2}})}, {axe, Table({{1, 40}, {2, 10}})}};
        table->rangeWeaponUpgrade = {{pistol, {}}, {rifle, Table({{2, 4}})}};
        Singleton::AddSingleton(*table);
        Singleton::AddSingleton(*rvData);
        // The pop-up is switched on inside this call, so the singletons are registered before it.
        MakeRvPopUp();
        Step(2);
        // The two frames above let everything start. Clearing only now keeps sounds and calls made
        // during the start out of the tests' counts.
        engine::AudioLog::Clear();
        sdk::ClearAnalytics();
        sdk::ClearAdCalls();
    }
    // The body runs before the members are destroyed, so the ad statics are reset while the world
    // still exists.
    ~WorkbenchWorld() { game_tests::ResetAdsStatics(); }

    // The ads the SDK stand-in has, by place.
    static void Ads(std::map<std::string, sdk::AdOutcome> ads) {
        // Starts from default settings, so they hold just the places passed in this call.
        sdk::SdkSettings settings;
        settings.ads = std::move(ads);
        sdk::Configure(settings);
    }
    // Sets the number of tickets outright; it does not add to those held.
    void SetTickets(int tickets) {
        Singleton::GetSingleton<GlobalSaveData>().data->rewardTickets.SetValue(tickets);
    }
    void UnlockRanged() { Singleton::GetSingleton<GlobalSaveData>().OpenRangeWeapon(); }

    // A workbench of kind T with `pieces` build pieces stacked highest first; started.
    // `configure` sets the kind's own fields before it starts.
    template <class T>
    T& MakeBench(Bench& b, int pieces = 0, int minLevel = 0, int maxLevel = INT_MAX,
                 const std::function<void(T&)>& configure = {}) {
        // The counter goes up first, so the first bench is "Bench 1" at x = 220, the next stands
        // at 240, and so on.
        b.root = &engine::SceneObject::Create("Bench " + std::to_string(++made));
        // Off while it is put together: the workbench must find its area, anchors and limits
        // already set when it starts.
        b.root->SetActive(false);
        b.root->GetTransform().SetWorldPosition({200.0f + 20.0f * made, 0.0f, 0.0f});
        engine::SceneObject& areaObject =
            engine::SceneObject::Create("Area", &b.root->GetTransform());
        areaObject.Add<engine::Rigidbody>();
        areaObject.Add<engine::Collider>().SetTrigger(true);
        b.area = &areaObject.Add<InteractableAreaHelper>();
        b.anchor = &engine::SceneObject::Create("Anchor", &b.root->GetTransform()).GetTransform();
        b.rvAnchor = &engine::SceneObject::Create("RV", &b.root->GetTransform()).GetTransform();
        b.movePoint = &engine::SceneObject::Create("Top", &b.root->GetTransform()).GetTransform();
        T& bench = b.root->Add<T>();
        bench.interactableArea = b.area;
        bench.uiPosition = b.anchor;
        bench.rvUIPosition = b.rvAnchor;
        bench.resoursesMovePoint = b.movePoint;
        bench.minWeaponLevel = minLevel;
        bench.maxWeaponLevel = maxLevel;
        for (int i = 0; i < pieces; ++i) {
            engine::SceneObject& piece =
                engine::SceneObject::Create("Piece " + std::to_string(i), &b.root->GetTransform());
            // With 3 pieces the heights are 3, 2 and 1, so the list runs from the top down.
            piece.GetTransform().SetLocalPosition({0.0f, static_cast<float>(pieces - i), 0.0f});
            // A scale other than 1 shows whether a build brings a piece back to its own size or
            // just to 1.
            piece.GetTransform().SetLocalScale(glm::vec3(2.0f));
            b.pieces.push_back(&piece.Add<AnimationBuilderPart>());
            bench.moveRenderers.emplace_back(b.pieces.back());
        }
        // An empty function is skipped. It runs after the common fields are filled, so it can also
        // override them.
        if (configure) {
            configure(bench);
        }
        // Switching on wakes the bench and the frame after it lets it start. The returned
        // reference is valid for as long as the scene keeps the root.
        b.root->SetActive(true);
        Step();
        return bench;
    }

    // A panel of kind T with content, two forms, a cell parent holding the inactive template, the
    // icons, power texts and buy button; started.
    template <class T>
    T& MakePanel() {
        // Built while switched off, like a bench, so that the panel starts with its fields filled.
        engine::SceneObject& root = engine::SceneObject::Create("Upgrade Panel");
        root.SetActive(false);
        engine::SceneObject& contentObject = Child("Content", root);
        // panelGroup and panelBuy follow the newest panel; a test with two panels must save the
        // first one's pointers before making the second.
        panelGroup = &contentObject.Add<engine::CanvasGroup>();
        engine::SceneObject& next = Child("Next", contentObject);
        engine::SceneObject& max = Child("Max", contentObject);
        engine::SceneObject& cellsObject = Child("Cells", next);
        engine::SceneObject& cell = Child("Cell", cellsObject);
        // The template stays off, so it does not count as a visible cell beside those made from
        // it.
        cell.SetActive(false);
        auto& cellTemplate = cell.Add<ResourceNeedPrefab>();
        cellTemplate.resourceImage = &Child("Icon", cell).Add<engine::Image>();
        cellTemplate.resourceText = &Child("Count", cell).Add<engine::TextLabel>();
        T& panel = root.Add<T>();
        panel.content = panelGroup;
        panel.nextLevelBG = &next.GetTransform();
        panel.maxLevelBG = &max.GetTransform();
        panel.needResourcesPartParent = &cellsObject.GetTransform();
        panel.resourceNeedPrefab = &cellTemplate;
        panel.weaponImage = &Child("Weapon", next).Add<engine::Image>();
        panel.powerText = &Child("Power", next).Add<engine::TextLabel>();
        panel.powerTextFormat = "+{0}";
        panelBuy = &Child("Buy", next).Add<engine::Button>();
        panel.buyButton = panelBuy;
        panel.noResourceColor = noResource;
        panel.curPowerText = &Child("Cur Power", max).Add<engine::TextLabel>();
        panel.curPowerTextFormat = "{0} now";
        panel.curWeaponImage = &Child("Cur Weapon", max).Add<engine::Image>();
        root.SetActive(true);
        Step();
        return panel;
    }

    static engine::SceneObject& Child(const char* name, engine::SceneObject& parent) {
        return engine::SceneObject::Create(name, &parent.GetTransform());
    }

    // Here the canvas group and the component share the root, while a panel has its group on a
    // child. No frame is stepped; the constructor does that after the call.
    void MakeRvPopUp() {
        engine::SceneObject& root = engine::SceneObject::Create("Workbench RV");
        root.SetActive(false);
        rvGroup = &root.Add<engine::CanvasGroup>();
        // The return type is spelled out because a plain lambda would return the object by value.
        auto child = [&root](const char* name) -> engine::SceneObject& {
            return engine::SceneObject::Create(name, &root.GetTransform());
        };
        rvButton = &child("Button").Add<engine::Button>();
        rvPopUp = &root.Add<WeaponUpgradeRVUI>();
        rvPopUp->content = rvGroup;
        rvPopUp->buyButton = rvButton;
        rvPopUp->resourceCountText = &child("Count").Add<engine::TextLabel>();
        rvPopUp->rvText = &child("Ad Text").Add<engine::TextLabel>();
        rvPopUp->ticketText = &child("Ticket Text").Add<engine::TextLabel>();
        // Despite its name, this field takes the image of the resource, not a text.
        rvPopUp->resourceImageText = &child("Icon").Add<engine::Image>();
        root.SetActive(true);
    }

    // Raises the report directly, so the hero need not move and no physics step is needed. The
    // handlers run within the call, so the hub log can be read as soon as it returns. Calling it
    // twice without Leave plays a repeated report.
    void Enter(const Bench& b) { b.area->OnObjectAdd.Raise(*w.rig->marker); }
    void Leave(const Bench& b) { b.area->OnObjectRemove.Raise(*w.rig->marker); }

    InventoryDataHolder& Wallet() { return *w.rig->inventory; }
    void Give(int type, int count) { Wallet().AddResource(type, count); }
    CharactersWeaponController& Weapons() { return *w.Hero().PlayerWeaponController(); }
    // Writes the field directly, without going through a weapon change, so the hero simply has the
    // weapon at the next Enter.
    void Hold(std::shared_ptr<MelleeWeaponStats> weapon) { Weapons().curMelleeWeapon = weapon; }
    CameraStateBase::CameraStates Camera() const { return w.camera->CurStateKey(); }

    // Counts plays since the log was last cleared, which is at the end of the constructor unless a
    // test does it again.
    static int Sounds(const char* clip) { return static_cast<int>(engine::AudioLog::Count(clip)); }
    // The SDK calls naming `name`, as JSON parameter arrays.
    static std::vector<std::string> Calls(const std::string& name) {
        std::vector<std::string> found;
        for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
            // The quotes are part of the search, so only a whole JSON string matches:
            // rewarded_for_tickets does not find rewarded_for_tickets_taken.
            if (call.parameters.find("\"" + name + "\"") != std::string::npos) {
                found.push_back(call.parameters);
            }
        }
        return found;
    }

    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    // Runs in frames of 1/60 s, so 0.1 s is about six frames.
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds, Frame); }

    // Declared first, so it is built before the audio rig and the hub log and destroyed after
    // them.
    game_tests::HeroWorld w;
    audio_tests::AudioTestRig audio;
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    std::shared_ptr<WeaponUpgradeData> table = std::make_shared<WeaponUpgradeData>();
    std::shared_ptr<WeaponUpgradeRVData> rvData = std::make_shared<WeaponUpgradeRVData>();
    std::shared_ptr<MelleeWeaponStats> knife, pipe, axe;
    std::shared_ptr<RangeWeaponStats> pistol, rifle;
    MoveResourceController* transfers = nullptr;
    // The panel pointers are null until MakePanel is called, while the pop-up's are filled by the
    // constructor.
    engine::CanvasGroup* panelGroup = nullptr;
    engine::Button* panelBuy = nullptr;
    WeaponUpgradeRVUI* rvPopUp = nullptr;
    engine::CanvasGroup* rvGroup = nullptr;
    engine::Button* rvButton = nullptr;
    // Pure red, given to the panel as its colour for a missing resource, so tests can compare
    // label colours with it.
    engine::Color noResource{1.0f, 0.0f, 0.0f, 1.0f};
    HubLog hub;
    int made = 0;
};

} // namespace workbench_tests
