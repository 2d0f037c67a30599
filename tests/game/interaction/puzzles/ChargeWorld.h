/*
 * Starts a hero world on construction and lets a test add charges and targets to it, advance it in
 * fixed frames and read back what happened. Objects are put together from engine components in
 * code, so a test changes just the settings it cares about. Results come back through callbacks:
 * hit points and markers append to a Target record, while the button events update counters on the
 * world itself. The usual order is to build, step so that the components start, trigger a blast or
 * an area event, step again and then check the records.
 */
#pragma once
// Charges and walls built in code beside the hero of the hero world: a charge with its own hit
// box, damage marker, interact area, use-button anchor, count-down label and fuse; targets that
// record every hit and push they take; a wall with its loose parts. The use button's show and hide
// events are counted, and the press action of the last show is kept. Header only.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/interaction/puzzles/DamagableWall.h"
#include "game/interaction/puzzles/TNTController.h"
#include "game/interaction/puzzles/TNTTimeUI.h"
#include "game/player/combat/Damagable.h"
#include "tests/support/game/HeroWorld.h"

#include <glm/vec3.hpp>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace charge_tests {

// Stepping through ChargeWorld uses this length, so timing tolerances can be written in frames:
// 2.5 of them are about 0.042 s.
inline constexpr double Frame = 1.0 / 60.0;
// Far from the test location's ground and spawn points.
inline const glm::vec3 Away{500.0f, 0.0f, 0.0f};

// Tests fill this by position, as in {"beside", position}, so id and at must stay the first two
// members. The defaults give round results: halfway through the 20 m range, damage is 60 and force
// 30.
struct ChargeSetup {
    std::string id = "charge";
    glm::vec3 at = Away;
    float range = 20.0f;
    float damage = 100.0f;
    float minDamage = 20.0f;
    float force = 50.0f;
    float minForce = 10.0f;
    float waitTime = 5.0f;
    // Below the default minDamage of 20, so one blast hit anywhere in reach brings a charge to
    // zero; the chain of charges depends on this.
    float hp = 5.0f;
    int fusePoints = 5;
};

// What one target took: the damage of each hit and the (direction, force) of each push.
struct Target {
    engine::SceneObject* object = nullptr;
    Damagable* hitPoints = nullptr;
    DamagableInteractableObjectMarker* marker = nullptr;
    // One entry per collider hit, not per blast: two colliders 5 m from a default charge give {80,
    // 80}.
    std::vector<float> hits;
    // The direction is stored as received, with its length: a target 10 m from the charge records
    // a vector 10 long.
    std::vector<std::pair<glm::vec3, float>> pushes;
};

class ChargeWorld {
public:
    ChargeWorld() {
        w.StartAndPlace();
        // The callbacks hold `this`, so a ChargeWorld has to stay at the address where it was
        // built.
        shows = UIController::OnShowActivateUI.SubscribeScoped(
            [this](engine::Transform& anchor, const std::function<void()>& press) {
                ++shown;
                lastAnchor = &anchor;
                // Copied, so a test can press after the event has returned, or press a second time
                // once the button is hidden.
                lastPress = press;
            });
        hides = UIController::OnHideActivateUI.SubscribeScoped([this] { ++hidden; });
    }

    // The returned reference is good only until the blast removes the object. A test that steps
    // past that point holds an engine::Ref and compares Get() with nullptr.
    TNTController& MakeCharge(const ChargeSetup& setup) {
        engine::SceneObject& root = engine::SceneObject::Create("Charge " + setup.id);
        // The root stays off while children are added and fields are set; switching it on at the
        // end lets the controller begin with all its references in place.
        root.SetActive(false);
        root.GetTransform().SetWorldPosition(setup.at);
        auto& box = root.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Sphere);
        box.SetRadius(0.3f);
        auto& hitPoints = root.Add<Damagable>();
        auto& marker = root.Add<DamagableInteractableObjectMarker>();
        marker.damagable = &hitPoints;
        engine::SceneObject& areaObject = engine::SceneObject::Create("Area", &root.GetTransform());
        areaObject.Add<engine::Rigidbody>();
        auto& trigger = areaObject.Add<engine::Collider>();
        trigger.SetShape(engine::ColliderShape::Sphere);
        trigger.SetRadius(1.0f);
        trigger.SetTrigger(true);
        auto& area = areaObject.Add<InteractableAreaHelper>();
        engine::SceneObject& anchor = engine::SceneObject::Create("Anchor", &root.GetTransform());
        engine::SceneObject& model = engine::SceneObject::Create("Model", &root.GetTransform());
        auto& mesh = model.Add<engine::MeshView>();
        engine::SceneObject& fuseObject = engine::SceneObject::Create("Fuse", &root.GetTransform());
        auto& fuse = fuseObject.Add<engine::LineView>();
        std::vector<glm::vec3> points;
        for (int i = 0; i < setup.fusePoints; ++i) {
            // Point 0 lies at the charge and the last point is the free end, which burns first.
            // Five points reach x = 4, so 0.5 s into a 5 s count-down the free end is at 3.5.
            points.push_back({static_cast<float>(i), 0.0f, 0.0f});
        }
        fuse.SetPoints(points);
        engine::SceneObject& labelObject =
            engine::SceneObject::Create("Label", &root.GetTransform());
        auto& group = labelObject.Add<engine::CanvasGroup>();
        auto& text = labelObject.Add<engine::TextLabel>();
        auto& label = labelObject.Add<TNTTimeUI>();
        label.content = &group;
        label.timeText = &text;
        auto& charge = root.Add<TNTController>();
        // The blast is saved under this key. Charges sharing a test need different ids, and
        // reusing the id of a blown charge makes the new one blow soon after it starts.
        charge.uniqueID = setup.id;
        charge.hp = setup.hp;
        charge.waitTime = setup.waitTime;
        charge.explosionRange = setup.range;
        charge.damage = setup.damage;
        charge.minDamage = setup.minDamage;
        charge.explosionAddForse = setup.force;
        charge.minExplosionAddForse = setup.minForce;
        charge.tntMeshRenderer = &mesh;
        charge.fitil = &fuse;
        charge.tNTTimeUI = &label;
        charge.damagableInteractableObjectMarker = &marker;
        charge.interactableArea = &area;
        charge.activateUIPosition = &anchor.GetTransform();
        root.SetActive(true);
        return charge;
    }

    // A target of `hp` hit points with one sphere collider of radius 0.5 (and `extraColliders`
    // more on the same object) at `at`.
    Target& MakeTarget(const std::string& name, glm::vec3 at, int extraColliders = 0,
                       float hp = 1000.0f) {
        // Allocated on its own so that its address survives growth of `targets`; the callbacks
        // below keep that address.
        auto target = std::make_unique<Target>();
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        // The bound is inclusive: 0 extra colliders still makes one, and 1 makes two.
        for (int i = 0; i <= extraColliders; ++i) {
            auto& collider = object.Add<engine::Collider>();
            collider.SetShape(engine::ColliderShape::Sphere);
            collider.SetRadius(0.5f);
        }
        target->object = &object;
        target->hitPoints = &object.Add<Damagable>();
        target->marker = &object.Add<DamagableInteractableObjectMarker>();
        target->marker->damagable = target->hitPoints;
        Target* t = target.get();
        // A push is written down instead of moving the object, so a target stays at its distance
        // for later blasts.
        target->marker->Initialization(10, [t](glm::vec3 direction, float force) {
            t->pushes.emplace_back(direction, force);
        });
        target->hitPoints->Initialization(target->marker, 10, hp, hp,
                                          std::numeric_limits<float>::infinity(), nullptr);
        // The handle must be kept, because a scoped subscription ends with it and `hits` would
        // then stay empty.
        subscriptions.push_back(target->hitPoints->OnDamage.SubscribeScoped(
            [t](float taken) { t->hits.push_back(taken); }));
        // `target` is empty after this move, which is why the return goes through `t`.
        targets.push_back(std::move(target));
        return *t;
    }

    // Raises the area's event directly, with no overlap needed and nobody moved. A test that wants
    // the hero to go out again has to call Leave itself.
    static void Enter(TNTController& charge, InteractableObjectMarkerBase& marker) {
        charge.interactableArea.Get()->OnObjectAdd.Raise(marker);
    }
    static void Leave(TNTController& charge, InteractableObjectMarkerBase& marker) {
        charge.interactableArea.Get()->OnObjectRemove.Raise(marker);
    }
    CharacterInteractableObjectMarker& HeroMarker() { return *w.rig->marker; }
    // Makes a new object on each call, so keep the reference if the same stranger must also leave.
    CharacterInteractableObjectMarker& Stranger() {
        return engine::SceneObject::Create("Stranger").Add<CharacterInteractableObjectMarker>();
    }

    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds, Frame); }
    double Now() { return w.Now(); }

    game_tests::HeroWorld w;
    int shown = 0;
    int hidden = 0;
    engine::Transform* lastAnchor = nullptr;
    std::function<void()> lastPress;
    // Declared after the world and before the subscriptions. Members are destroyed in reverse, so
    // the damage callbacks are released before the records they write to.
    std::vector<std::unique_ptr<Target>> targets;
    std::vector<engine::ScopedSubscription> subscriptions;
    engine::ScopedSubscription shows;
    engine::ScopedSubscription hides;
};

} // namespace charge_tests
