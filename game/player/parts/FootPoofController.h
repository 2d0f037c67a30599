#pragma once
// FootPoofController: foot dust and footstep sounds on the hero. Each foot-in-ground event of the
// animation relay spawns a puff from the object pool at that foot's point (back in the pool after
// footAliveTime) and plays one footstep picked at random, owned by this object. The smoke
// emitter is on while the walk speed fraction is above 0.1.
//
// An empty footstep list plays nothing (a footstep is no place for the missing-sound fallback and
// its error line on every step).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/audio/AudioKey.h"

#include <vector>

namespace engine {
class ParticleEmitter;
class Transform;
} // namespace engine
class AnimCatcher;

class FootPoofController final : public engine::Component {
public:
    static constexpr float SmokeSpeedThreshold = 0.1f;

    engine::Ref<AnimCatcher> animCather;
    // The puff is a template spawned per step; the smoke is an emitter on the hero.
    engine::Ref<engine::ParticleEmitter> footPoofParticle;
    engine::Ref<engine::ParticleEmitter> footSmokeParticle;
    engine::Ref<engine::Transform> leftFootSpawnPoint;
    engine::Ref<engine::Transform> rightFootSpawnPoint;
    float footAliveTime = 0.5f;
    std::vector<AudioKey> footStepSounds;

    void OnWake() override;
    void OnDestroyed() override;

    // The walk speed fraction, 0 to 1.
    void SetPlayerSpeed(float speed);

    FIELDS_FRIEND(FootPoofController);

private:
    void OnFoot(const engine::Ref<engine::Transform>& point);

    engine::EventToken leftToken = 0;
    engine::EventToken rightToken = 0;
};
RECORD_FIELDS(FootPoofController, animCather, footPoofParticle, footSmokeParticle,
              leftFootSpawnPoint, rightFootSpawnPoint, footAliveTime, footStepSounds);
