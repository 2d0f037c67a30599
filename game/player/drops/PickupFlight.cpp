/*
 * Plays the flight as two chained stages of tweens: Fly sends the pickup along a curve, and the
 * curve's completion hands over to Land, which starts the spin, the sink and the shrink together.
 * The callback is moved from stage to stage, and the pickup is looked up again through its Ref at
 * each completion.
 */
#include "game/player/drops/PickupFlight.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/audio/AudioService.h"

#include <utility>

namespace pickup_flight {

namespace {

void Land(engine::Component& pickup, std::function<void()> onSunk) {
    engine::Transform& own = pickup.GetTransform();
    // One turn of 360 degrees at 1080 degrees per second takes a third of a second; the endless
    // incremental loop adds turn after turn.
    engine::RotateTo(own, glm::vec3(0.0f, 360.0f, 0.0f), 360.0f / SpinDegreesPerSecond,
                     engine::RotateMode::Add, engine::Space::Local)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopMode::Incremental);
    AudioService::PlaySound(AudioKey::Interactions_Item_Transfer, &own);
    engine::Ref<engine::Component> self(&pickup);
    engine::MoveAxisTo(own, engine::Axis::Y, SinkHeight, SinkSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self, onSunk = std::move(onSunk)] {
            if (self.Get() != nullptr && onSunk) {
                onSunk();
            }
        });
    // The shrink ends at 0.2 + 0.5 = 0.7 s, after the 0.5 s sink, so onSunk normally runs before
    // the object is destroyed.
    engine::ScaleTo(own, 0.0f, ShrinkSeconds).SetDelay(ShrinkDelay).OnComplete([self] {
        if (engine::Component* gone = self.Get()) {
            engine::Destroy(gone->Object());
        }
    });
}

} // namespace

glm::vec3 RaisedPoint(glm::vec3 local) {
    // For local (2, 0, 4) the halved sum is (1, 0.5, 2) and the result (1, 3.5, 2).
    return (local + glm::vec3(0.0f, 1.0f, 0.0f)) * 0.5f + glm::vec3(0.0f, 3.0f, 0.0f);
}

void Fly(engine::Component& pickup, glm::vec3 raised, glm::vec3 end, std::function<void()> onSunk) {
    engine::Transform& own = pickup.GetTransform();
    AudioService::PlaySound(AudioKey::Interactions_Item_Appear, &own);
    engine::PathOptions options;
    options.shape = engine::PathShape::CatmullRom;
    options.resolution = PathResolution;
    options.space = engine::Space::Local;
    engine::Ref<engine::Component> self(&pickup);
    engine::FollowPath(own, {raised, end}, PathSeconds, options)
        .OnComplete([self, onSunk = std::move(onSunk)]() mutable {
            if (engine::Component* landed = self.Get()) {
                Land(*landed, std::move(onSunk));
            }
        });
}

} // namespace pickup_flight
