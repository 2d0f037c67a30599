// References in content files: to objects anywhere in the file, to components, to prefabs'
// roots and to data assets.

#include "tests/engine/content/ContentTestSupport.h"

#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace content_tests {
namespace {

using engine::SceneObject;

// Returns a reference, so there is no null to hand back, and ASSERT macros need a void function.
// The throw ends the test instead, which GoogleTest reports as a failure, before a caller can use
// a linker that is not there.
ContentLinker& LinkerOn(SceneObject* o) {
    EXPECT_NE(o, nullptr);
    ContentLinker* linker = o != nullptr ? o->Find<ContentLinker>() : nullptr;
    if (linker == nullptr) {
        throw std::logic_error("no linker to look at");
    }
    return *linker;
}

// rfind with position 0 can match only at the start of the line, which makes this a prefix test.
// The colon is part of the prefix, so the label "lid" would not count a line such as "lid2:wake".
std::size_t JournalLinesAbout(const Journal& journal, const std::string& label) {
    return static_cast<std::size_t>(
        std::count_if(journal.begin(), journal.end(),
                      [&](const std::string& line) { return line.rfind(label + ":", 0) == 0; }));
}

using ContentRefTest = ContentTest;

// Hub stands first in the file and refers to objects that come after it, one of them a child of
// another root. Its references can therefore be resolved only once the later objects are known.
TEST_F(ContentRefTest, ResolvesObjectsAndComponentsAnywhereInTheFile) {
    WriteScene("Main", R"({ "objects": [
        { "id": "hub", "name": "Hub", "components": [ { "type": "ContentLinker", "fields": {
            "target": { "ref": "far" },
            "mover": { "ref": "far" },
            "picked": { "ref": "far", "component": "ContentMover" },
            "path": [ { "ref": "far" }, { "ref": "hub" }, { "ref": "near" } ] } } ] },
        { "id": "near", "name": "Near", "components": [ { "type": "ContentLinker", "fields": {
            "target": null,
            "picked": { "ref": "far", "component": "ContentProbe" },
            "path": [] } } ] },
        { "id": "far", "name": "Far", "parent": "near", "components": [
            { "type": "ContentProbe", "fields": { "label": "far" } },
            { "type": "ContentMover", "fields": { "laps": 11 } },
            { "type": "ContentMover", "fields": { "laps": 12 } } ] }
    ] })");

    LoadScene("Main");

    SceneObject* far = Named("Far");
    ASSERT_NE(far, nullptr);
    ContentLinker& hub = LinkerOn(Named("Hub"));
    EXPECT_EQ(hub.target.Get(), far);
    // Without "component" the first component of the field's type; with it, that type.
    ASSERT_NE(hub.mover.Get(), nullptr);
    // Far has two movers, with laps 11 and 12, so the value shows that the first one was taken.
    EXPECT_EQ(hub.mover->laps, 11);
    EXPECT_EQ(&hub.mover->Object(), far);
    auto* pickedMover = dynamic_cast<ContentMover*>(hub.picked.Get());
    ASSERT_NE(pickedMover, nullptr);
    // The probe stands before the movers on Far, so it is the named type that leads to a mover
    // here. Between the two movers it is again the first, the same one the typed field found.
    EXPECT_EQ(pickedMover, hub.mover.Get());
    std::vector<SceneObject*> path;
    for (const auto& ref : hub.path) {
        path.push_back(ref.Get());
    }
    // The list keeps the order of the file, and an object may refer to itself: Hub is the second
    // entry of its own path.
    EXPECT_EQ(path, (std::vector<SceneObject*>{far, Named("Hub"), Named("Near")}));

    ContentLinker& near = LinkerOn(Named("Near"));
    // A JSON null is accepted as a reference to nothing, and an empty array as an empty list;
    // neither is an error.
    EXPECT_TRUE(near.target.IsNull());
    EXPECT_TRUE(near.path.empty());
    auto* pickedProbe = dynamic_cast<ContentProbe*>(near.picked.Get());
    ASSERT_NE(pickedProbe, nullptr);
    // Far holds one probe, so its label proves that "component" chose the probe although movers
    // are present too.
    EXPECT_EQ(pickedProbe->label, "far");
}

// Each row's reference lands in the row's own element of the map, also when the map grows
// while it is read (a value read aside and moved in would be resolved into a dead place).
TEST_F(ContentRefTest, ReferencesInsideAKeyedTableResolveIntoTheirOwnRows) {
    std::string rows;
    std::string movers;
    for (int i = 1; i <= 9; ++i) {
        // Doubled braces are how fmt writes a literal brace. For i = 1 this gives { "key": 10,
        // "value": { "ref": "m1" } }, and later rows start with a comma.
        rows += fmt::format(R"({}{{ "key": {}, "value": {{ "ref": "m{}" }} }})", i > 1 ? ", " : "",
                            i * 10, i);
        // Each mover starts with a comma because it is appended after the hub object. Its laps
        // equal its number, so a value read through the table tells which mover the row reached.
        movers += fmt::format(R"(,
        {{ "id": "m{0}", "name": "Mover {0}", "components": [
            {{ "type": "ContentMover", "fields": {{ "laps": {0} }} }} ] }})",
                              i);
    }
    // Key 20 again (its first place, its last row's target) and key 99 without a value.
    rows += R"(, { "key": 20, "value": { "ref": "m7" } }, { "key": 99 })";
    WriteScene("Main", R"({ "objects": [
        { "id": "hub", "name": "Hub", "components": [ { "type": "ContentLinker", "fields": {
            "byKey": [ )" + rows +
                           R"( ] } } ] })" + movers + "\n    ] }");

    LoadScene("Main");

    const ContentLinker& hub = LinkerOn(Named("Hub"));
    std::vector<std::pair<int, int>> read;
    for (const auto& [key, mover] : hub.byKey) {
        // A row whose reference is null is recorded as -1, a value that no mover here has as its
        // laps.
        read.emplace_back(key, mover.Get() != nullptr ? mover->laps : -1);
    }
    // Comparing vectors checks the order as well. Key 20 stays in second place but now leads to
    // mover 7, which key 70 refers to as well, so two rows may share a target. Key 99 is kept
    // although it has no value.
    EXPECT_EQ(read, (std::vector<std::pair<int, int>>{{10, 1},
                                                      {20, 7},
                                                      {30, 3},
                                                      {40, 4},
                                                      {50, 5},
                                                      {60, 6},
                                                      {70, 7},
                                                      {80, 8},
                                                      {90, 9},
                                                      {99, -1}}));
}

TEST_F(ContentRefTest, ReferencesFollowTheirTargetsLifetime) {
    WriteScene("Main", R"({ "objects": [
        { "id": "a", "name": "Holder", "components": [
            { "type": "ContentLinker", "fields": { "target": { "ref": "b" } } } ] },
        { "id": "b", "name": "Target" }
    ] })");
    LoadScene("Main");
    ContentLinker& holder = LinkerOn(Named("Holder"));
    ASSERT_FALSE(holder.target.IsNull());

    // Only the target is destroyed; the holder and its field stay, so the reference has to notice
    // the loss by itself. The check comes after a step, so the test does not settle what the
    // reference yields between the Destroy call and that frame.
    engine::Destroy(*Named("Target"));
    engine.Step(1.0 / 60);

    EXPECT_TRUE(holder.target.IsNull());
}

using ContentPrefabTest = ContentTest;

// Both objects carry a probe, so a callback on either would leave a line in the journal. The
// crate's linker points at its own child, which shows whether references inside a prefab are
// resolved.
constexpr const char* CratePrefab = R"({ "objects": [
    { "id": "crate", "name": "Crate", "components": [
        { "type": "ContentProbe", "fields": { "label": "crate" } },
        { "type": "ContentLinker", "fields": { "target": { "ref": "lid" } } } ] },
    { "id": "lid", "name": "Lid", "parent": "crate", "components": [
        { "type": "ContentProbe", "fields": { "label": "lid" } } ] }
] })";

TEST_F(ContentPrefabTest, PrefabIsOneSleepingTemplatePerPath) {
    Write("prefabs/Crate.prefab.json", CratePrefab);
    WriteScene("Main", R"({ "objects": [
        { "id": "a", "name": "Spawner A", "components": [
            { "type": "ContentLinker", "fields": {
                "prefab": { "prefab": "prefabs/Crate.prefab.json" } } } ] },
        { "id": "b", "name": "Spawner B", "components": [
            { "type": "ContentLinker", "fields": {
                "prefab": { "prefab": "prefabs/Crate.prefab.json" } } } ] }
    ] })");
    WriteScene("Other", R"({ "objects": [
        { "id": "c", "name": "Spawner C", "components": [
            { "type": "ContentLinker", "fields": {
                "prefab": { "prefab": "prefabs/Crate.prefab.json" } } } ] }
    ] })");
    UseFolder();
    // Counted after the folder is read and before the scene is loaded, so the differences below
    // come from the loads alone. "Other" is already written by now because the scene list was read
    // in UseFolder.
    const std::size_t before = engine.GetWorld().ObjectCount();

    LoadScene("Main");

    SceneObject* crate = LinkerOn(Named("Spawner A")).prefab.Get();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Name(), "Crate");
    // Equal addresses: the two spawners share one template, and asking the folder for the same
    // path below gives that one again.
    EXPECT_EQ(LinkerOn(Named("Spawner B")).prefab.Get(), crate);
    EXPECT_EQ(&folder->LoadPrefab("prefabs/Crate.prefab.json"), crate);
    // Two scene objects and the two objects of the prefab, read once.
    EXPECT_EQ(engine.GetWorld().ObjectCount(), before + 4);

    // A template: outside every scene, never awake, its own references resolved inside it.
    EXPECT_TRUE(crate->IsTemplate());
    // Being part of no scene is also why Named, which searches only the scenes, must find neither
    // Crate nor Lid below.
    EXPECT_EQ(crate->GetScene(), nullptr);
    EXPECT_FALSE(crate->IsActiveInScene());
    ASSERT_EQ(crate->GetTransform().ChildCount(), 1u);
    SceneObject& lid = crate->GetTransform().ChildAt(0)->Object();
    EXPECT_EQ(LinkerOn(crate).target.Get(), &lid);
    EXPECT_EQ(Named("Crate"), nullptr);
    EXPECT_EQ(Named("Lid"), nullptr);
    // A few frames give a late wake or start the chance to happen before the journal is checked
    // for both labels.
    engine.StepFrames(3, 1.0 / 60);
    EXPECT_EQ(JournalLinesAbout(journal, "crate"), 0u);
    EXPECT_EQ(JournalLinesAbout(journal, "lid"), 0u);

    // Read once per path: a changed file is not read again, and the template outlives the scene
    // that first used it.
    Write("prefabs/Crate.prefab.json", "{ broken");
    // The folder is already set, so LoadScene keeps using the same ContentFolder. The load
    // succeeds although the prefab file is no longer valid JSON, which it could not do if the file
    // were read again.
    LoadScene("Other");
    EXPECT_EQ(Named("Spawner A"), nullptr);
    EXPECT_EQ(LinkerOn(Named("Spawner C")).prefab.Get(), crate);
    // The load replaced "Main", so both of its spawners are gone. What remains over the first
    // count is Spawner C and the two objects of the template: 1 + 2 = 3.
    EXPECT_EQ(engine.GetWorld().ObjectCount(), before + 3);
}

using ContentAssetTest = ContentTest;

TEST_F(ContentAssetTest, AssetsAreLoadedOnceAndShared) {
    Write("assets/Base.asset.json",
          R"({ "type": "ContentCatalog", "fields": { "size": 1, "title": "base" } })");
    Write("assets/Shop.asset.json", R"({ "type": "ContentCatalog", "fields": {
        "size": 20, "title": "shop", "parent": { "asset": "assets/Base.asset.json" } } })");
    WriteScene("Main", R"({ "objects": [
        { "id": "a", "name": "Till", "components": [ { "type": "ContentLinker", "fields": {
            "catalog": { "asset": "assets/Shop.asset.json" },
            "catalogs": [ { "asset": "assets/Base.asset.json" },
                          { "asset": "assets/Shop.asset.json" } ] } } ] },
        { "id": "b", "name": "Counter", "components": [ { "type": "ContentLinker", "fields": {
            "catalog": { "asset": "assets/Shop.asset.json" } } } ] }
    ] })");
    WriteScene("Other", R"({ "objects": [
        { "id": "c", "name": "Stall", "components": [ { "type": "ContentLinker", "fields": {
            "catalog": { "asset": "assets/Shop.asset.json" } } } ] }
    ] })");

    LoadScene("Main");

    ContentLinker& till = LinkerOn(Named("Till"));
    ASSERT_NE(till.catalog, nullptr);
    EXPECT_EQ(till.catalog->size, 20);
    EXPECT_EQ(till.catalog->title, "shop");
    EXPECT_EQ(till.catalog->AssetPath(), "assets/Shop.asset.json");
    EXPECT_EQ(till.catalog->AssetType(), "ContentCatalog");
    // An asset referring to another asset gets the shared instance too.
    ASSERT_NE(till.catalog->parent, nullptr);
    EXPECT_EQ(till.catalog->parent->title, "base");
    ASSERT_EQ(till.catalogs.size(), 2u);
    // The base asset is reached in two ways, through the shop's parent field and through the list,
    // and both must give the same instance. The calls on the folder below must return the shared
    // instances too.
    EXPECT_EQ(till.catalogs[0], till.catalog->parent);
    EXPECT_EQ(till.catalogs[1], till.catalog);
    EXPECT_EQ(LinkerOn(Named("Counter")).catalog, till.catalog);
    EXPECT_EQ(folder->LoadAsset("assets/Shop.asset.json"), till.catalog);
    EXPECT_EQ(folder->LoadAssetOf<ContentCatalog>("assets/Base.asset.json"), till.catalog->parent);
    // The asset exists but is a ContentCatalog. Asking for it as another type gives null and does
    // not throw.
    EXPECT_EQ(folder->LoadAssetOf<ContentPalette>("assets/Shop.asset.json"), nullptr);

    // Loaded once: a later change to the file is not seen by later scenes.
    Write("assets/Shop.asset.json", R"({ "type": "ContentCatalog", "fields": { "size": 99 } })");
    // Loading "Other" replaces the scene that owns till, so that reference must not be used
    // afterwards. The copied pointer is what the checks below compare with, and it keeps the asset
    // alive until then.
    std::shared_ptr<ContentCatalog> shop = till.catalog;
    LoadScene("Other");
    EXPECT_EQ(LinkerOn(Named("Stall")).catalog, shop);
    // Still the size from the first read; the rewritten file says 99.
    EXPECT_EQ(shop->size, 20);
}

} // namespace
} // namespace content_tests
