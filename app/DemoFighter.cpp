/*
 * Sets up a weapon holder and an animation once, starts the melee swing and then only reacts to
 * the moments the animation's relay reports. The animation is prepared before the holder, which is
 * handed it, and the swing starts last, when the listeners are in place. The subscriptions kept in
 * the component tie those listeners to its life.
 */
#include "app/DemoFighter.h"

#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharactersWeaponController.h"

namespace drifters {

void DemoFighter::OnStart() {
    CharactersWeaponController* holder = weapons.Get();
    CharacterAnimationController* animator = animation.Get();
    if (holder == nullptr || animator == nullptr) {
        engine::Log::Error("demo fighter '{}': no weapon holder or animation", Object().Name());
        return;
    }
    animator->Initialization(GetTransform(), nullptr, nullptr);
    holder->Initialization(animator, meleeArea.Get(), rangeArea.Get());
    WeaponModelBase* model = holder->TakeMelleeWeaponModel();
    engine::Log::Info("demo fighter '{}': takes '{}' in hand", Object().Name(),
                      holder->CurMelleeWeapon() != nullptr
                          ? holder->CurMelleeWeapon()->weaponUniqueIdentificator
                          : std::string("nothing"));
    // Without a relay the swing still starts, but no moment is logged and no hit effect is asked
    // for.
    if (AnimCatcher* relay = animator->GetAnimCatcher()) {
        auto on = [this](engine::Event<>& moment, const char* name) {
            // The handler keeps the bare pointer, so `name` must outlive the subscription, as the
            // string literals below do.
            subscriptions.push_back(moment.SubscribeScoped([this, name] { Moment(name); }));
        };
        on(relay->OnMelleeAttackStartEvent, "swing starts");
        on(relay->OnAttackSoundEvent, "swing sound");
        on(relay->OnMelleeAttackEndEvent, "swing ends");
        engine::Ref<WeaponModelBase> inHand(model);
        subscriptions.push_back(relay->OnMelleeAttackEvent.SubscribeScoped([this, inHand] {
            Moment("hit");
            // Looked up anew at each hit, so a model that is gone by then is skipped. The damage
            // passed is 0.
            if (WeaponModelBase* held = inHand.Get()) {
                held->OnAttack(DamageData(0.0f, Object(), false, Object()));
            }
        }));
    }
    animator->SetAnimation(AnimationKeys::MelleeAttack);
}

void DemoFighter::OnDestroyed() {
    // Ends the subscriptions, whose handlers use this object.
    subscriptions.clear();
}

void DemoFighter::Moment(const char* name) {
    engine::Log::Info("demo fighter '{}': {} at {:.2f} s", Object().Name(), name,
                      engine::GameClock().Time());
}

void RegisterDemoFighterTypes() {
    engine::RegisterContentComponent<DemoFighter>("DemoFighter");
}

} // namespace drifters
