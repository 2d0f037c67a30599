// Scene files build the hierarchy and the objects' own settings as written.

#include "tests/engine/content/ContentTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace content_tests {
namespace {

using engine::SceneObject;

// Each test writes a small scene as JSON text, loads it under the same name, and compares the live
// objects with what the text said. Anything the load depends on, such as layer names or a log
// capture, has to be in place before LoadScene runs. The tests then fetch objects by name and read
// their transforms, flags or component fields. The helpers turn object lists into name lists,
// where order counts, and compare vectors and rotations within a small tolerance.
std::vector<std::string> NamesOf(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* o : objects) {
        names.push_back(o->Name());
    }
    return names;
}

// The hierarchy is kept in transforms, so each name is reached through the child's Object().
// Sibling order is preserved, which lets callers check order as well as membership.
std::vector<std::string> ChildNames(const SceneObject& o) {
    std::vector<std::string> names;
    for (const engine::Transform* child : o.GetTransform().Children()) {
        names.push_back(child->Object().Name());
    }
    return names;
}

// Axes are compared one by one so that a failure shows which one is off. The tolerance is absolute
// and leaves room for float rounding in rotated and scaled positions.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// q and -q are the same rotation.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 1e-5 allows about half a degree. Only the expected side is normalized: [1, 2, 3, 4] has
    // length of about 5.48, and a loaded rotation left at that length would give 5.48 here and
    // fail.
    EXPECT_NEAR(std::abs(glm::dot(actual, glm::normalize(expected))), 1.0f, 1e-5f)
        << "actual (w x y z) " << actual.w << " " << actual.x << " " << actual.y << " " << actual.z;
}

using ContentSceneTest = ContentTest;

TEST_F(ContentSceneTest, BuildsHierarchyWithChildrenInFileOrder) {
    // A child listed before its parent, a grandchild, objects without a name or an id.
    WriteScene("Main", R"({ "objects": [
        { "id": "first", "name": "First Branch", "parent": "root" },
        { "id": "root", "name": "Root" },
        { "id": "second", "name": "Second Branch", "parent": "root" },
        { "id": "leaf", "name": "Leaf", "parent": "second" },
        { "id": "third", "name": "Third Branch", "parent": "root" },
        { "name": "Other Root" },
        { "id": "plain" }
    ] })");

    engine::Scene& scene = LoadScene("Main");

    // Roots keep file order, with parented entries skipped. The last entry has no name, so its id
    // "plain" serves as its name.
    EXPECT_EQ(NamesOf(scene.RootObjects()),
              (std::vector<std::string>{"Root", "Other Root", "plain"}));
    SceneObject* root = Named("Root");
    ASSERT_NE(root, nullptr);
    // "First Branch" comes before its parent in the file and still leads the siblings, so child
    // order follows the file even when the parent is listed later.
    EXPECT_EQ(ChildNames(*root),
              (std::vector<std::string>{"First Branch", "Second Branch", "Third Branch"}));
    SceneObject* leaf = Named("Leaf");
    ASSERT_NE(leaf, nullptr);
    // The parent is dereferenced next, so a missing one has to stop the test here.
    ASSERT_NE(leaf->GetTransform().Parent(), nullptr);
    EXPECT_EQ(leaf->GetTransform().Parent()->Object().Name(), "Second Branch");
    // Addresses are compared, not names: from Leaf, through Second Branch, the top must be the
    // very transform that Root owns.
    EXPECT_EQ(&leaf->GetTransform().Root(), &root->GetTransform());

    std::vector<SceneObject*> all = ObjectsInScenes();
    // Three roots, three branches and one leaf make seven, so no entry was lost or built twice.
    EXPECT_EQ(all.size(), 7u);
    for (SceneObject* o : all) {
        SCOPED_TRACE(o->Name());
        EXPECT_EQ(o->GetScene(), &scene);
        EXPECT_TRUE(o->IsActiveInScene());
        EXPECT_FALSE(o->IsTemplate());
    }
}

TEST_F(ContentSceneTest, ReadsActiveFlagsLayersAndTags) {
    // The names are set before the load so that "Props" and "Water" can be turned into 8 and 12.
    // "Default" is not in this list and still resolves to layer 0.
    SetLayers(R"([ { "index": 8, "name": "Props" }, { "index": 12, "name": "Water" } ])");
    WriteScene("Main", R"({ "objects": [
        { "id": "a", "name": "Plain" },
        { "id": "b", "name": "Prop", "layer": "Props", "tag": "Crate" },
        { "id": "c", "name": "By Index", "layer": 12 },
        { "id": "d", "name": "Default By Name", "layer": "Default", "tag": "" },
        { "id": "e", "name": "Switched Off", "active": false, "layer": "Water", "tag": "Pool" },
        { "id": "f", "name": "Under Switched Off", "parent": "e", "active": true },
        { "id": "g", "name": "Explicitly On", "active": true }
    ] })");

    LoadScene("Main");

    struct Expected {
        std::string name;
        int layer;
        std::string tag;
        // The object's own flag, as the file gives it. The next field also depends on the
        // ancestors: "Under Switched Off" is true here but false there, because its parent is off.
        bool activeSelf;
        bool activeInScene;
    };
    // Layer and tag are not inherited: "Under Switched Off" has layer 0 and an empty tag although
    // its parent has 12 and "Pool". Entries that leave a setting out expect layer 0, an empty tag
    // and active.
    const std::vector<Expected> table = {
        {"Plain", 0, "", true, true},
        {"Prop", 8, "Crate", true, true},
        {"By Index", 12, "", true, true},
        {"Default By Name", 0, "", true, true},
        {"Switched Off", 12, "Pool", false, false},
        {"Under Switched Off", 0, "", true, false},
        {"Explicitly On", 0, "", true, true},
    };
    for (const Expected& row : table) {
        SCOPED_TRACE(row.name);
        SceneObject* o = Named(row.name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Layer(), row.layer);
        EXPECT_EQ(o->Tag(), row.tag);
        EXPECT_EQ(o->IsActiveSelf(), row.activeSelf);
        EXPECT_EQ(o->IsActiveInScene(), row.activeInScene);
    }
    EXPECT_EQ(engine::Layers::IndexOf("Water"), 12);
}

TEST_F(ContentSceneTest, ReadsPositionsRotationsAndScales) {
    const glm::vec3 x(1, 0, 0);
    const glm::vec3 y(0, 1, 0);
    const glm::vec3 z(0, 0, 1);
    auto about = [](float degrees, glm::vec3 axis) {
        return glm::angleAxis(glm::radians(degrees), axis);
    };
    // The rotation is kept as text because it is pasted unchanged into the scene file, which lets
    // three-number and four-number forms share one table.
    struct Case {
        std::string rotation; // JSON text
        // The glm constructor takes w first while the file puts it last, so the text [1, 2, 3, 4]
        // pairs with quat(4, 1, 2, 3). Products apply from right to left, so the Z turn stands
        // last in the mixed Euler case.
        glm::quat expected;
    };
    // Euler degrees apply Z first, then X, then Y; four numbers are a quaternion x y z w.
    const std::vector<Case> table = {
        {"[0, 0, 0]", glm::quat(1, 0, 0, 0)},
        {"[0, 90, 0]", about(90, y)},
        {"[30, 0, 0]", about(30, x)},
        {"[0, 0, -45]", about(-45, z)},
        {"[10, 20, 30]", about(20, y) * about(10, x) * about(30, z)},
        {"[0, 0.7071068, 0, 0.7071068]", about(90, y)},
        {"[0.1, 0.2, 0.3, 0.9]", glm::quat(0.9f, 0.1f, 0.2f, 0.3f)},
        {"[1, 2, 3, 4]", glm::quat(4, 1, 2, 3)},
    };
    std::string objects;
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::string n = std::to_string(i);
        // The index goes into the id, the name, position x and scale z, so a mix-up between
        // objects shows. For i = 2 this gives id "o2", name "R2", position [2, -2.5, 0.25] and
        // scale [2, 1, 2]. The comma goes in front of later entries only, since JSON allows none
        // after the last.
        objects += (i == 0 ? "" : ",") + std::string("{ \"id\": \"o") + n + "\", \"name\": \"R" +
                   n + "\", \"position\": [" + n +
                   ", -2.5, 0.25], \"rotation\": " + table[i].rotation + ", \"scale\": [2, 1, " +
                   n + "] }";
    }
    WriteScene("Main", "{ \"objects\": [" + objects + "] }");

    LoadScene("Main");

    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE("rotation " + table[i].rotation);
        SceneObject* o = Named("R" + std::to_string(i));
        ASSERT_NE(o, nullptr);
        const engine::Transform& t = o->GetTransform();
        const float n = static_cast<float>(i);
        ExpectNear(t.LocalPosition(), glm::vec3(n, -2.5f, 0.25f));
        ExpectSameRotation(t.LocalRotation(), table[i].expected);
        // For the first object n is 0, so this also checks that a scale of zero is kept as
        // written.
        ExpectNear(t.LocalScale(), glm::vec3(2.0f, 1.0f, n));
    }
    // A yaw of 90 degrees turns forward (+Z) to +X.
    ExpectNear(Named("R1")->GetTransform().Forward(), x);
}

TEST_F(ContentSceneTest, ChildPlacementIsLocalToItsParent) {
    WriteScene("Main", R"({ "objects": [
        { "id": "child", "name": "Child", "parent": "base", "position": [1, 0, 0] },
        { "id": "base", "name": "Base", "position": [10, 0, 0], "rotation": [0, 90, 0],
          "scale": [2, 2, 2] }
    ] })");

    LoadScene("Main");

    // The child is listed before its base, and being attached to a moved, turned and scaled parent
    // must leave its local values as the file gave them. It states no rotation or scale, so those
    // are identity and 1.
    const engine::Transform& child = Named("Child")->GetTransform();
    ExpectNear(child.LocalPosition(), glm::vec3(1, 0, 0));
    ExpectSameRotation(child.LocalRotation(), glm::quat(1, 0, 0, 0));
    ExpectNear(child.LocalScale(), glm::vec3(1, 1, 1));
    // Turned 90 degrees about up and scaled by 2: local +X lands at world -Z * 2.
    ExpectNear(child.WorldPosition(), glm::vec3(10, 0, -2));
}

using ContentFieldsTest = ContentTest;

TEST_F(ContentFieldsTest, BindsValuesAndEnabledFlagsInComponentOrder) {
    WriteScene("Main", R"({ "objects": [ { "id": "m", "name": "Machine", "components": [
        { "type": "ContentMover", "fields": { "speed": 4.25, "laps": 7, "title": "fast",
                                              "reversed": true, "stops": [3, 1, 2] } },
        { "type": "ContentMover", "enabled": false, "fields": { "laps": -2 } },
        { "type": "ContentProbe", "enabled": true, "fields": { "label": "probe" } },
        { "type": "ContentMover" }
    ] } ] })");

    LoadScene("Main");

    SceneObject* machine = Named("Machine");
    ASSERT_NE(machine, nullptr);
    const auto& components = machine->Components();
    // Four components come from the file and one is the object's own Transform, which is why the
    // loop below starts at index 1.
    ASSERT_EQ(components.size(), 5u); // the Transform first
    std::vector<std::string> types;
    for (std::size_t i = 1; i < components.size(); ++i) {
        types.push_back(components[i]->TypeName());
    }
    EXPECT_EQ(types, (std::vector<std::string>{"ContentMover", "ContentMover", "ContentProbe",
                                               "ContentMover"}));

    // The three movers come back in component order, so indexes 0, 1 and 2 stand for the first,
    // second and fourth file entries. The probe in between is left out.
    std::vector<ContentMover*> movers = machine->FindAll<ContentMover>();
    ASSERT_EQ(movers.size(), 3u);
    EXPECT_FLOAT_EQ(movers[0]->speed, 4.25f);
    EXPECT_EQ(movers[0]->laps, 7);
    EXPECT_EQ(movers[0]->title, "fast");
    EXPECT_TRUE(movers[0]->reversed);
    // The unsorted list shows that array elements keep their file order.
    EXPECT_EQ(movers[0]->stops, (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(movers[0]->IsEnabled());
    EXPECT_TRUE(movers[0]->IsActiveAndEnabled());

    // Fields the file leaves out keep the type's defaults.
    EXPECT_EQ(movers[1]->laps, -2);
    EXPECT_FLOAT_EQ(movers[1]->speed, 1.5f);
    EXPECT_EQ(movers[1]->title, "untitled");
    EXPECT_FALSE(movers[1]->IsEnabled());
    EXPECT_FALSE(movers[1]->IsActiveAndEnabled());

    // This entry has neither "fields" nor "enabled", so 3 is the default for laps and the
    // component starts enabled.
    EXPECT_EQ(movers[2]->laps, 3);
    EXPECT_TRUE(movers[2]->IsEnabled());
    EXPECT_EQ(machine->Find<ContentProbe>()->label, "probe");
}

TEST_F(ContentFieldsTest, UnknownFieldNamesWarnAndAreIgnored) {
    WriteScene("Main", R"({ "objects": [ { "id": "m", "name": "Machine", "components": [
        { "type": "ContentMover", "fields": { "sped": 9, "laps": 5, "colour": "red" } }
    ] } ] })");
    // The capture has to exist before the load, because the warnings are logged while the file is
    // read.
    engine::LogCapture log;

    LoadScene("Main");

    ContentMover* mover = Named("Machine")->Find<ContentMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->laps, 5);
    // The misspelled "sped" must not reach speed: it stays at its default 1.5 instead of becoming
    // 9.
    EXPECT_FLOAT_EQ(mover->speed, 1.5f);
    std::vector<std::string> warnings = log.Messages(engine::LogLevel::Warning);
    // One warning for each unknown field; the valid "laps" between them adds none.
    ASSERT_EQ(warnings.size(), 2u);
    for (const char* field : {"'sped'", "'colour'"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, field));
    }
    // Both warnings must say where to look: the file, the object's id and its name.
    for (const std::string& warning : warnings) {
        EXPECT_NE(warning.find("scenes/Main.scene.json"), std::string::npos) << warning;
        EXPECT_NE(warning.find("object 'm' (Machine)"), std::string::npos) << warning;
    }
    // An unknown field is not an error, so the component is still built and its known fields are
    // still bound.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace content_tests
