#pragma once
// Fixture of the enemy-state tests: the gang world, with fighters: gang characters that also have
// a body over the demo content (animation front, clip relay, hands, look points) and a weapon
// holder with copies of the demo knife and pistol whose reaches leave the gang world's melee
// (2 units across) and range (6 across) boxes at their size. The audio service is registered, so
// sounds reach the audio log. Header only.

#include "tests/game/characters/gangs/GangWorld.h"
#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/CharacterRig.h"

#include "engine/audio/AudioLog.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Log.h"
#include "game/characters/enemy_states/EnemyStates.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/progression/weapons/WeaponStats.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace enemy_state_tests {

using gang_tests::Gang;
using gang_tests::GangOptions;
using gang_tests::IsA;
using gang_tests::Rows;

struct Fighter {
    Gang gang;
    game_tests::CharacterRig* body = nullptr;
    engine::NavMeshAgent* Agent() const { return gang.move->Agent(); }
    AnimCatcher& Catcher() const { return *body->catcher; }
    CharactersWeaponController& Weapons() const { return *body->weapons; }
    StateBase* Current() const { return gang.states->CurState(); }
};

class EnemyStateWorld : public gang_tests::GangWorld {
protected:
    void SetUp() override {
        // A run of its own: the lines said once a run are said again.
        RunOnce::ForgetAll();
        gang_tests::GangWorld::SetUp();
        engine::AudioLog::Clear();
        for (AudioKey yell :
             {AudioKey::Enemy_Aggressive_Yell_01, AudioKey::Enemy_Aggressive_Yell_02,
              AudioKey::Enemy_Aggressive_Yell_03}) {
            audio.Add(yell, 0.5f, false, 1.0f);
        }
        audio.Start();
        content = std::make_unique<engine::ContentFolder>(game_tests::DemoContentPath());
        knife = std::make_shared<MelleeWeaponStats>(
            *content->LoadAssetOf<MelleeWeaponStats>("data/weapons/Knife.asset.json"));
        knife->weaponAttackRange = 1.0f;
        knife->weaponDamage = 4.0f;
        pistol = std::make_shared<RangeWeaponStats>(
            *content->LoadAssetOf<RangeWeaponStats>("data/weapons/Pistol.asset.json"));
        pistol->weaponAttackRange = 1.0f;
        pistol->weaponDamage = 3.0f;
        world.StepFrames(1);
    }

    // A gang character with a body and weapons (see above).
    Fighter MakeFighter(const std::string& name, GangOptions options = {}) {
        Fighter f;
        options.beforeStart = [this, &f](Gang& g) {
            auto rig =
                std::make_unique<game_tests::CharacterRig>(*content, g.root->Name() + " Body");
            rig->root->GetTransform().SetParent(&g.root->GetTransform(),
                                                engine::ParentMode::KeepLocal);
            // The gang's own areas are the ones that count.
            engine::Destroy(rig->melee->Object());
            engine::Destroy(rig->range->Object());
            rig->weapons->defaulPlayerMeleeWeapon = knife;
            rig->weapons->defaulPlayerRangeWeapon = pistol;
            g.character->animationController = rig->animation;
            g.character->characterWeaponController = rig->weapons;
            f.body = rig.get();
            bodies.push_back(std::move(rig));
        };
        f.gang = MakeGang(name, options);
        return f;
    }

    // A hostile-looking character with hit points that ends its interaction when it dies, as a
    // character's body does.
    CharacterInteractableObjectMarker& Victim(const std::string& name, int band, glm::vec3 at,
                                              float hp = 100.0f) {
        CharacterInteractableObjectMarker& marker = Other(name, band, at);
        Damagable& hitPoints = marker.Object().Add<Damagable>();
        marker.damagable = &hitPoints;
        marker.Initialization(band, hp, std::numeric_limits<float>::infinity());
        hitPoints.OnDeath.Subscribe(marker,
                                    [&marker](Damagable&) { marker.SetInteractabe(false); });
        return marker;
    }

    double Now() { return world.Engine().GetClock().Time(); }

    // The yells heard so far (any of the three).
    static std::vector<engine::PlayedSound> Yells() {
        std::vector<engine::PlayedSound> yells;
        for (const engine::PlayedSound& played : engine::AudioLog::Played()) {
            if (played.clip.rfind("Enemy_Aggressive_Yell", 0) == 0) {
                yells.push_back(played);
            }
        }
        return yells;
    }

    // Steps frames until the condition holds, at most `seconds` of game time; whether it held.
    template <class Condition>
    bool StepUntil(Condition condition, double seconds) {
        const double end = Now() + seconds;
        while (!condition()) {
            if (Now() >= end) {
                return false;
            }
            world.StepFrames(1, Frame);
        }
        return true;
    }

    audio_tests::AudioTestRig audio;
    std::unique_ptr<engine::ContentFolder> content;
    std::shared_ptr<MelleeWeaponStats> knife;
    std::shared_ptr<RangeWeaponStats> pistol;
    std::vector<std::unique_ptr<game_tests::CharacterRig>> bodies;
};

} // namespace enemy_state_tests
