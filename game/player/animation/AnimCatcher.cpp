/*
 * Turns the function name carried by an animation event into a call of the method with that name.
 * AnimCatcher and AnimCather each have their own table of names and methods, and both search it
 * through Dispatch. Relay then passes a moment on, first to code listeners and after them to the
 * calls set up in the scene.
 */
#include "game/player/animation/AnimCatcher.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <array>
#include <utility>

namespace {

// One template serves both classes, with the table length deduced. Names must match exactly, case
// included; an unknown name calls nothing and returns false.
template <class Relay, std::size_t N>
bool Dispatch(Relay& relay,
              const std::array<std::pair<std::string_view, void (Relay::*)()>, N>& table,
              std::string_view function) {
    for (const auto& [name, method] : table) {
        if (name == function) {
            (relay.*method)();
            return true;
        }
    }
    return false;
}

using C = AnimCatcher;
// Keep the 17 equal to the number of rows: more rows do not compile, while fewer would leave
// entries with an empty name and a null method. The strings must keep the spelling that the
// animation events send, whatever the methods are called.
const std::array<std::pair<std::string_view, void (C::*)()>, 17> CatcherMethods{{
    {"OnMelleeAttackStartEventInvoke", &C::OnMelleeAttackStartEventInvoke},
    {"OnMelleeAttackEventInvoke", &C::OnMelleeAttackEventInvoke},
    {"OnMelleeAttackEndEventInvoke", &C::OnMelleeAttackEndEventInvoke},
    {"OnAttackSoundEventInvoke", &C::OnAttackSoundEventInvoke},
    {"OnRangeAttackStartEventInvoke", &C::OnRangeAttackStartEventInvoke},
    {"OnRangeAttackEventInvoke", &C::OnRangeAttackEventInvoke},
    {"OnRangeAttackEndEventInvoke", &C::OnRangeAttackEndEventInvoke},
    {"OnItemsCollectStartEventInvoke", &C::OnItemsCollectStartEventInvoke},
    {"OnItemsCollectEventInvoke", &C::OnItemsCollectEventInvoke},
    {"OnItemsCollectEndEventInvoke", &C::OnItemsCollectEndEventInvoke},
    {"OnWaterItemsCollectStartEventInvoke", &C::OnWaterItemsCollectStartEventInvoke},
    {"OnWaterItemsCollectEventInvoke", &C::OnWaterItemsCollectEventInvoke},
    {"OnWaterItemsCollectEndEventInvoke", &C::OnWaterItemsCollectEndEventInvoke},
    {"OnLeftFootInGroundEventInvoke", &C::OnLeftFootInGroundEventInvoke},
    {"OnRightFootInGroundEventInvoke", &C::OnRightFootInGroundEventInvoke},
    {"OnGeneratorPullTryEventInvoke", &C::OnGeneratorPullTryEventInvoke},
    {"OnGeneratorPullSuccessEventInvoke", &C::OnGeneratorPullSuccessEventInvoke},
}};

using O = AnimCather;
// The same rules hold here, with 9 rows.
const std::array<std::pair<std::string_view, void (O::*)()>, 9> CatherMethods{{
    {"OnLeftFootDown", &O::OnLeftFootDown},
    {"OnRightFootDown", &O::OnRightFootDown},
    {"OnMelleeAttack", &O::OnMelleeAttack},
    {"OnRangeAttack", &O::OnRangeAttack},
    {"OnDig", &O::OnDig},
    {"OnCollectInGround", &O::OnCollectInGround},
    {"OnPanchAttack", &O::OnPanchAttack},
    {"OnTrailAttackStart", &O::OnTrailAttackStart},
    {"OnTrailAttackEnd", &O::OnTrailAttackEnd},
}};

} // namespace

bool AnimCatcher::ReceiveAnimationEvent(std::string_view function) {
    return Dispatch(*this, CatcherMethods, function);
}

bool AnimCather::ReceiveAnimationEvent(std::string_view function) {
    return Dispatch(*this, CatherMethods, function);
}

void AnimCather::Relay(engine::Event<>& event, const engine::SceneEvent& calls,
                       std::string_view moment) {
    // Code listeners are told even when the scene has no calls; the check below skips only the log
    // line and the scene part.
    event.Raise();
    if (calls.Empty()) {
        return;
    }
    engine::Log::Info("anim cather '{}': {} makes {} call(s)", Object().Name(), moment,
                      calls.Size());
    calls.Raise();
}
