#pragma once
// The hero with the melee state first and the run state last, placed and under the player's
// control in the world of locations, with the perks service registered before the hero starts.
// Its enemies are small characters (AddTestLoot with a character marker) of a band of choice,
// 100 hit points unless said otherwise, that turn uninteractable when they die and record every
// push they are given. The location world's gang table makes bands 2 and 3 hostile to the hero's
// states. Header only.

#include "tests/support/game/HeroWorld.h"
#include "tests/support/game/TestLootItem.h"

#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/player/states/PlayerStates.h"
#include "game/progression/perks/Modifiers.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {

class MeleeWorld {
public:
    static constexpr double Frame = 1.0 / 60.0;
    static constexpr int Hostile = 2;

    struct Push {
        std::string who;
        glm::vec3 direction{0.0f};
        float force = 0.0f;
    };

    // `heroBand`: the hero's own band (its marker's and hit points'); its states still look for
    // targets as band 5.
    explicit MeleeWorld(int heroBand = StateBase::PlayerStateBand) {
        RunOnce::ForgetAll();
        w.Start();
        w.rig->hero->bandType = heroBand;
        w.rig->states->possibleStates = {{StatesEnum::AttackMeelee, true},
                                         {StatesEnum::Idle, true}};
        Modifiers& made = engine::SceneObject::Create("Modifiers").Add<Modifiers>();
        made.help = std::make_shared<ModifiersHelpData>();
        made.upgrades = std::make_shared<ModifiersUpgradesData>();
        Singleton::AddSingleton(made);
        perks = &made;
        placed = w.world.StepUntilLoaded() &&
                 w.StepUntil([&] { return w.Hero().TeleportedOnce(); }, 3.0);
        w.world.StepFrames(2);
        engine::Haptics::Clear();
    }
    ~MeleeWorld() {
        EXPECT_EQ(w.world.log.Count(engine::LogLevel::Error), 0u) << "the hero logged no error";
        EXPECT_EQ(w.world.log.Count(engine::LogLevel::Warning, "melee"), 0u)
            << "the melee state found everything it needs";
    }

    // Where the hero stands, at the height of its root.
    glm::vec3 At(float x, float z) const {
        const glm::vec3 hero = w.rig->hero->GetPosition();
        return {hero.x + x, hero.y, hero.z + z};
    }
    CharacterInteractableObjectMarker& Enemy(const std::string& name, float x, float z,
                                             float hitPoints = 100.0f, int band = Hostile) {
        auto& marker = AddTestLoot<CharacterInteractableObjectMarker>(name, At(x, z), hitPoints);
        marker.SetBandType(band);
        marker.OnAddForceAction = [this, name](glm::vec3 direction, float force) {
            pushes.push_back({name, direction, force});
        };
        return marker;
    }
    static float Hp(const CharacterInteractableObjectMarker& marker) {
        return marker.Damagable()->CurHPCount();
    }

    void Equip(const char* weaponFile) {
        Weapons().ChangeMeleeWeaponStats(w.demo->LoadAssetOf<MelleeWeaponStats>(weaponFile));
    }
    Modifiers::SaveData& Perks() { return perks->data; }

    StateBase* Running() const { return w.rig->states->CurState(); }
    template <class State>
    State* RunningAs() const {
        return dynamic_cast<State*>(Running());
    }
    PlayerMelleeAttackState* Melee() const { return RunningAs<PlayerMelleeAttackState>(); }
    bool StepUntilAttacking(double seconds = 0.2) {
        return w.StepUntil([&] { return Melee() != nullptr; }, seconds);
    }
    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }

    AnimCatcher& Catcher() const { return *w.rig->body.catcher; }
    CharactersWeaponController& Weapons() const { return *w.rig->body.weapons; }
    CharacterAnimationController& Animation() const { return *w.rig->body.animation; }
    glm::vec3 HolderPosition() const { return Weapons().GetTransform().WorldPosition(); }
    static std::size_t LightHaptics() {
        const auto& played = engine::Haptics::Played();
        return static_cast<std::size_t>(
            std::count_if(played.begin(), played.end(), [](const engine::PlayedHaptic& haptic) {
                return haptic.impulse == engine::HapticImpulse::Light;
            }));
    }

    HeroWorld w;
    Modifiers* perks = nullptr;
    std::vector<Push> pushes;
    bool placed = false;
};

} // namespace game_tests
