#pragma once
// Fixture of the trigger-area tests: areas of boxes at the origin, markers on kinematic bodies that
// walk along x, and the areas' reports as "add <name>" / "remove <name>" lines.

#include "game/foundation/sensing/CompositeInteractableArea.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <string>
#include <vector>

namespace area_tests {

enum class Kind { Common, Composite };

inline const char* KindName(Kind kind) {
    return kind == Kind::Common ? "common" : "composite";
}

class AreaTest : public physics_test::PhysicsTest {
protected:
    // An area at the origin made of boxes of size 2 at the given x offsets (children of the area's
    // object), started and listened to.
    engine::SceneObject& MakeArea(Kind kind, const std::vector<float>& boxes,
                                  engine::Transform* parent = nullptr) {
        engine::SceneObject& object = Make("area", glm::vec3(0.0f), parent);
        object.Add<engine::Rigidbody>();
        std::vector<engine::Ref<engine::Collider>> colliders;
        for (float x : boxes) {
            engine::SceneObject& part =
                Make("part", glm::vec3(x, 0.0f, 0.0f), &object.GetTransform());
            colliders.emplace_back(&Box(part, glm::vec3(2.0f)));
        }
        if (kind == Kind::Common) {
            common = &object.Add<InteractableAreaHelper>();
            Record(common->OnObjectAdd, common->OnObjectRemove);
        } else {
            composite = &object.Add<CompositeInteractableArea>();
            composite->regionColliders = colliders;
            Record(composite->OnObjectAdd, composite->OnObjectRemove);
        }
        Step();
        return object;
    }

    // A marker: a small solid sphere on a kinematic body, far to the left of the area.
    engine::SceneObject& MakeMarker(const std::string& name) {
        engine::SceneObject& object = Make(name, glm::vec3(-10.0f, 0.0f, 0.0f));
        Kinematic(object);
        Sphere(object, 0.25f);
        object.Add<CharacterInteractableObjectMarker>();
        return object;
    }

    void MoveTo(engine::SceneObject& object, float x) {
        object.GetTransform().SetWorldPosition(glm::vec3(x, 0.0f, 0.0f));
        Step();
    }

    void SetWork(Kind kind, bool value) {
        (kind == Kind::Common ? common->isWork : composite->isWork) = value;
    }

    bool PointIn(Kind kind, glm::vec3 point) {
        return kind == Kind::Common ? common->IsPointInArea(point)
                                    : composite->IsPointInArea(point);
    }

    std::vector<std::string> TakeReports() {
        std::vector<std::string> out;
        out.swap(reports);
        return out;
    }

    InteractableAreaHelper* common = nullptr;
    CompositeInteractableArea* composite = nullptr;
    std::vector<std::string> reports;

private:
    void Record(engine::Event<InteractableObjectMarkerBase&>& add,
                engine::Event<InteractableObjectMarkerBase&>& remove) {
        add.Subscribe([this](InteractableObjectMarkerBase& m) {
            reports.push_back("add " + m.Object().Name());
        });
        remove.Subscribe([this](InteractableObjectMarkerBase& m) {
            reports.push_back("remove " + m.Object().Name());
        });
    }
};

using Reports = std::vector<std::string>;

} // namespace area_tests
