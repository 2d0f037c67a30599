#pragma once
// The hero with a chain of collect states in the world of locations, placed and under the
// player's control: the hero world with the perks service and its texts asset registered
// before the hero starts, the shared templates with a fishing rod (the demo pipe's model stands
// in for it), the joystick holder, an item area of 6 x 2 x 6 m around the hero, and the audio
// service with the fishing, perk-upgrade, new-weapon and trash-can sounds; and HitNumbers, which
// reads the floating numbers a hit shows to tell whether it was critical. Header only.

#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/HeroWorld.h"
#include "tests/support/game/TestLootItem.h"

#include "engine/audio/AudioLog.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/characters/DropClothInteractableMarker.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/tools/PrefabHolder.h"
#include "game/player/combat/DamageText.h"
#include "game/player/combat/HpBar.h"
#include "game/player/movement/ControllsController.h"
#include "game/player/states/PlayerStates.h"
#include "game/progression/perks/Modifiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {

// The floating numbers of the hits on one object, through an HP bar of its own: for every hit,
// whether a number was showing and whether any number showed the critical icon just after it.
class HitNumbers {
public:
    HitNumbers(engine::Engine& engine, Damagable& hp) {
        engine::SceneObject& root = engine.GetWorld().CreateDetached("Number", nullptr);
        DamageText& number = root.Add<DamageText>();
        number.content = root.Add<engine::CanvasGroup>();
        number.damagetext = engine.GetWorld()
                                .CreateDetached("Label", &root.GetTransform())
                                .Add<engine::TextLabel>();
        number.criticalDamageIcon = engine.GetWorld().CreateDetached("Skull", &root.GetTransform());
        engine::SceneObject& holder = engine::SceneObject::Create(hp.Object().Name() + " Bar");
        bar = &holder.Add<HpBar>();
        bar->enemyDamageText = number;
        bar->damageTextParrent =
            engine::SceneObject::Create("Numbers", &holder.GetTransform()).GetTransform();
        hp.hpBar = *bar;
        bar->Setup(hp.MaxHP());
        hits = hp.OnDamage.SubscribeScoped([this](float) { Record(); });
    }

    std::vector<bool> shown;
    std::vector<bool> critical;

private:
    void Record() {
        bool any = false, icon = false;
        for (engine::Transform* child : bar->damageTextParrent->Children()) {
            if (!child->Object().IsActiveSelf()) {
                continue;
            }
            any = true;
            const DamageText* number = child->Object().Find<DamageText>();
            icon = icon || (number != nullptr && number->criticalDamageIcon &&
                            number->criticalDamageIcon->IsActiveSelf());
        }
        shown.push_back(any);
        critical.push_back(icon);
    }

    HpBar* bar = nullptr;
    engine::ScopedSubscription hits;
};

class CollectWorld {
public:
    static constexpr double Frame = 1.0 / 60.0;

    explicit CollectWorld(std::vector<PlayerStateController::PossibleState> chain,
                          float collectSpeed = 1.0f, float converter = 0.2f) {
        // A run of its own: the lines said once a run are said again.
        RunOnce::ForgetAll();
        w.Start();
        w.rig->states->possibleStates = std::move(chain);
        w.rig->itemArea->Object().Find<engine::Collider>()->SetSize({6.0f, 2.0f, 6.0f});
        help->collectSpeedConverter = converter;
        Singleton::AddSingleton(*help);
        Modifiers& made = engine::SceneObject::Create("Modifiers").Add<Modifiers>();
        made.help = help;
        made.upgrades = std::make_shared<ModifiersUpgradesData>();
        Singleton::AddSingleton(made);
        made.data.collectSpeed.SetValue(collectSpeed);
        perks = &made;
        prefabs->fishRodModel = &w.demo->LoadPrefab("prefabs/weapons/Pipe.prefab.json");
        Singleton::AddSingleton(*prefabs);
        engine::SceneObject::Create("Controls").Add<ControllsController>();
        placed = w.world.StepUntilLoaded() &&
                 w.StepUntil([&] { return w.Hero().TeleportedOnce(); }, 3.0);
        for (AudioKey key :
             {AudioKey::Weapon_Swoosh_01, AudioKey::Fishing_Start_01, AudioKey::Fishing_Start_02,
              AudioKey::Fishing_Pull_Out_Spinning, AudioKey::PlayerUpgrade_Choice,
              AudioKey::PlayerUpgrade_Apply, AudioKey::Interactions_New_Weapon,
              AudioKey::Loot_Item_01, AudioKey::Loot_Item_02, AudioKey::Loot_Item_03,
              AudioKey::Trash_Container_Hit, AudioKey::Trash_Container_Ready}) {
            audio.Add(key, 0.3f, false, 1.0f);
        }
        audio.Start();
        w.world.StepFrames(2);
        engine::AudioLog::Clear();
        engine::Haptics::Clear();
    }
    ~CollectWorld() {
        engine::Joystick::Release();
        EXPECT_EQ(w.world.log.Count(engine::LogLevel::Error), 0u) << "the hero logged no error";
        EXPECT_EQ(w.world.log.Count(engine::LogLevel::Warning, "collect"), 0u)
            << "every collect state found what it needs";
    }

    // Where the hero stands, at the height of its root.
    glm::vec3 At(float x, float z) const {
        const glm::vec3 hero = w.rig->hero->GetPosition();
        return {hero.x + x, hero.y, hero.z + z};
    }
    template <class Marker>
    Marker& Loot(const std::string& name, float x, float z, float hitPoints) {
        return AddTestLoot<Marker>(name, At(x, z), hitPoints);
    }

    StateBase* Running() const { return w.rig->states->CurState(); }
    template <class State>
    State* RunningAs() const {
        return dynamic_cast<State*>(Running());
    }
    template <class State>
    bool StepUntilRunning(double seconds) {
        return w.StepUntil([&] { return RunningAs<State>() != nullptr; }, seconds);
    }
    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    AnimCatcher& Catcher() const { return *w.rig->body.catcher; }
    CharactersWeaponController& Weapons() const { return *w.rig->body.weapons; }
    const ModifiersHelpData& Help() const { return *help; }
    std::unique_ptr<HitNumbers> NumbersOf(Damagable& hp) {
        return std::make_unique<HitNumbers>(w.world.Engine(), hp);
    }
    std::size_t LightHaptics() const {
        const auto& played = engine::Haptics::Played();
        return static_cast<std::size_t>(
            std::count_if(played.begin(), played.end(), [](const engine::PlayedHaptic& haptic) {
                return haptic.impulse == engine::HapticImpulse::Light;
            }));
    }

    HeroWorld w;
    audio_tests::AudioTestRig audio;
    std::shared_ptr<ModifiersHelpData> help = std::make_shared<ModifiersHelpData>();
    std::shared_ptr<PrefabHolder> prefabs = std::make_shared<PrefabHolder>();
    Modifiers* perks = nullptr;
    bool placed = false;
};

} // namespace game_tests
