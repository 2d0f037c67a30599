#pragma once
// Fixture of the ground pattern tests: the boss world with a boss that chooses nothing by itself
// and patterns added to it with a warning marker, an effect, an impulse source and a hit area of
// one point at the pattern's centre.

#include "tests/game/regions/BossWorld.h"

#include "engine/camera/CameraImpulse.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/regions/bosses/GroundBossAttacks.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <list>
#include <type_traits>
#include <vector>

namespace boss_tests {

constexpr engine::Color MarkerColour{0.2f, 0.4f, 0.6f, 1.0f};
constexpr engine::Color DoneColour{1.0f, 0.0f, 0.0f, 0.8f};

class GroundAttackWorld : public BossWorld {
protected:
    // A boss at the origin that chooses nothing by itself, so the test runs its pattern.
    Boss Still() {
        Boss b = MakeBoss("Boss");
        b.boss->isCanCalculateState = false;
        return b;
    }

    // The pattern on a child of the boss, with a warning marker, a particle (or trail), an
    // impulse source and a hit area of one point at the pattern's centre; Init with the boss.
    template <class Pattern>
    Pattern& Add(Boss& b, float hitRadius = 3.0f) {
        engine::SceneObject& object = Child(*b.root, "Pattern");
        auto& pattern = object.Add<Pattern>();
        pattern.impulseSource = &object.Add<engine::CameraImpulseSource>();
        auto& marker = Child(object, "Marker").Add<engine::SpriteView>();
        marker.SetTint(MarkerColour);
        pattern.attackVisualizer = &marker;
        pattern.attackVisalizerDoneColor = DoneColour;
        auto& catcher = Child(object, "Hit Area").Add<RegionBossAttackAreaCatcher>();
        catcher.checkRadius = hitRadius;
        catcher.SetCheckPoint(0, object.GetTransform().WorldPosition());
        pattern.regionBossAttackAreaCatcher = &catcher;
        effect = &Child(object, "Effect").Add<engine::ParticleEmitter>();
        if constexpr (std::is_same_v<Pattern, RotateRegionBossAttack>) {
            pattern.onAttackTrail = effect;
            effect->Play();
        } else {
            pattern.onAttackParticle = effect;
        }
        pattern.Init(*b.boss);
        return pattern;
    }

    // Game seconds from now until the routine ends (at most `limit`).
    double RunToEnd(const engine::RoutineHandle& routine, double limit = 10.0) {
        const double start = Now();
        while (routine.IsRunning() && Now() - start < limit) {
            world.StepFrames(1, Frame);
        }
        return Now() - start;
    }

    // The times at which the marker's hit points dropped.
    std::vector<double>& HitTimes(CharacterInteractableObjectMarker& marker) {
        auto& times = hitTimes.emplace_back();
        marker.Damagable()->OnDamage.Subscribe([this, &times](float) { times.push_back(Now()); });
        return times;
    }

    engine::ParticleEmitter* effect = nullptr;
    std::list<std::vector<double>> hitTimes;
};

inline float Heading(const engine::Transform& t) {
    const glm::vec3 f = t.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

} // namespace boss_tests
