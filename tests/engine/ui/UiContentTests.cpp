// Content files set the user-interface components' fields by name, as editors' scenes do.

#include "engine/content/ContentFolder.h"
#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/OneSceneContent.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::CanvasGroup;
using engine::SceneObject;
using engine::TextLabel;

// Loads small scenes from JSON text and checks what the canvas group and text label hold
// afterwards, then what a clone of such an object takes over. A test hands LoadMain the list of
// objects, finds one by name in the returned scene and reads its components. Font assets are
// separate files, which must be written to the temporary folder before the scene that refers to
// them is loaded. Refused files are expected to throw a ContentError whose text names the culprit.
class UiContentTest : public test_support::OneSceneTest {
protected:
    // The type names in the files can be resolved only after this, so it runs before a test body
    // loads anything. The constructor runs again for each test, so registration has to stand being
    // repeated in one process.
    UiContentTest() { engine::RegisterUiTypes(); }
};

// Hud sets all five fields away from their defaults, so a field that is not read shows up. Plain
// leaves them out in two ways, with no "fields" at all and with an empty one. Half sets one field
// per component, which shows that naming one does not reset or disturb its neighbours.
TEST_F(UiContentTest, FileSetsEveryFieldAndOmittedFieldsKeepDefaults) {
    engine::Scene& scene = LoadMain(R"([
        { "id": "hud", "name": "Hud", "components": [
            { "type": "CanvasGroup",
              "fields": { "alpha": 0.25, "interactable": false, "blocksTouches": false } },
            { "type": "TextLabel", "fields": { "text": "Level 3", "richText": false } } ] },
        { "id": "plain", "name": "Plain", "components": [
            { "type": "CanvasGroup" }, { "type": "TextLabel", "fields": {} } ] },
        { "id": "half", "name": "Half", "components": [
            { "type": "CanvasGroup", "fields": { "interactable": false } },
            { "type": "TextLabel", "fields": { "text": "Gold: 12" } } ] }
    ])");

    struct Expected {
        std::string name;
        float alpha;
        bool interactable;
        bool blocksTouches;
        std::string text;
        bool richText;
    };
    const std::vector<Expected> table = {
        {"Hud", 0.25f, false, false, "Level 3", false},
        {"Plain", 1.0f, true, true, "", true},
        {"Half", 1.0f, false, true, "Gold: 12", true},
    };
    for (const Expected& row : table) {
        SCOPED_TRACE(row.name);
        SceneObject& o = Named(scene, row.name);
        const CanvasGroup* group = o.Find<CanvasGroup>();
        const TextLabel* label = o.Find<TextLabel>();
        // These are assertions that end the test, because the lines below dereference both
        // pointers.
        ASSERT_NE(group, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(group->TypeName(), "CanvasGroup");
        EXPECT_EQ(label->TypeName(), "TextLabel");
        EXPECT_EQ(group->Alpha(), row.alpha);
        EXPECT_EQ(group->Interactable(), row.interactable);
        EXPECT_EQ(group->BlocksTouches(), row.blocksTouches);
        EXPECT_EQ(label->Text(), row.text);
        EXPECT_EQ(label->RichText(), row.richText);
        // The file's text is the starting text, not a set.
        EXPECT_EQ(label->SetCount(), 0);
    }
}

// The limits hold for values read from a file as well as for those passed to SetAlpha: 2.5 reads
// as 1 and -1 reads as 0.
TEST_F(UiContentTest, AlphaOutsideZeroToOneInAFileReadsClamped) {
    engine::Scene& scene = LoadMain(R"([
        { "name": "Over", "components": [ { "type": "CanvasGroup", "fields": { "alpha": 2.5 } } ] },
        { "name": "Under", "components": [ { "type": "CanvasGroup", "fields": { "alpha": -1 } } ] }
    ])");
    EXPECT_EQ(Named(scene, "Over").Find<CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(Named(scene, "Under").Find<CanvasGroup>()->Alpha(), 0.0f);
}

// A wrong type and an unknown name are treated differently: the first stops the load with an
// exception, the second leaves a warning and the rest of the fields are still applied.
TEST_F(UiContentTest, AFieldOfTheWrongTypeRefusesTheFileAndAnUnknownOneWarns) {
    try {
        LoadMain(R"([ { "name": "Hud", "components": [
            { "type": "TextLabel", "fields": { "text": 3 } } ] } ])");
        // Reached only when the load did not throw. It records the failure and lets the second
        // half of the test run.
        ADD_FAILURE() << "no ContentError was thrown";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("TextLabel"), std::string::npos) << e.what();
    }

    // Created after the refused load, so the warning looked for below can come only from the
    // second file.
    engine::LogCapture log;
    engine::Scene& scene = LoadMain(R"([ { "name": "Hud", "components": [
        { "type": "CanvasGroup", "fields": { "opacity": 0.5, "alpha": 0.5 } } ] } ])");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "opacity"));
    // The known field that follows the unknown one must still be read, so the warning does not end
    // the reading of the component.
    EXPECT_EQ(Named(scene, "Hud").Find<CanvasGroup>()->Alpha(), 0.5f);
}

TEST_F(UiContentTest, ACloneCopiesTheFieldsButNotTheSetCount) {
    engine::Scene& scene = LoadMain(R"([ { "name": "Hud", "components": [
        { "type": "CanvasGroup", "fields": { "alpha": 0.5, "blocksTouches": false } },
        { "type": "TextLabel", "fields": { "richText": false } } ] } ])");
    SceneObject& hud = Named(scene, "Hud");
    // Text and alpha are changed after the load, so the clone has to copy the current values:
    // 0.125, not the 0.5 from the file. The flags are left as the file set them.
    hud.Find<TextLabel>()->SetText("Wave 2");
    hud.Find<CanvasGroup>()->SetAlpha(0.125f);

    SceneObject& copy = engine::Clone(hud);
    const TextLabel* label = copy.Find<TextLabel>();
    const CanvasGroup* group = copy.Find<CanvasGroup>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(label->Text(), "Wave 2");
    EXPECT_FALSE(label->RichText());
    // The text arrives in the clone without counting as a set, just as the starting text of a file
    // does.
    EXPECT_EQ(label->SetCount(), 0);
    EXPECT_EQ(group->Alpha(), 0.125f);
    EXPECT_FALSE(group->BlocksTouches());
    // The original keeps its own count, so cloning neither resets nor raises it.
    EXPECT_EQ(hud.Find<TextLabel>()->SetCount(), 1);
}

TEST_F(UiContentTest, LabelsShareTheFontAssetTheirFileNamesAndClonesKeepIt) {
    // The file lies under "content/", while scenes refer to it by the path inside that folder,
    // "fonts/Bold.asset.json".
    temp.Write("content/fonts/Bold.asset.json",
               R"({ "type": "FontAsset", "fields": { "name": "Roboto-Bold SDF" } })");
    engine::Scene& scene = LoadMain(R"([
        { "name": "Title", "components": [ { "type": "TextLabel", "fields": {
            "text": "Map", "font": { "asset": "fonts/Bold.asset.json" } } } ] },
        { "name": "Badge", "components": [ { "type": "TextLabel", "fields": {
            "font": { "asset": "fonts/Bold.asset.json" } } } ] },
        { "name": "Plain", "components": [ { "type": "TextLabel" } ] }
    ])");
    TextLabel* title = Named(scene, "Title").Find<TextLabel>();
    const TextLabel* badge = Named(scene, "Badge").Find<TextLabel>();
    ASSERT_NE(title->Font(), nullptr);
    EXPECT_EQ(title->Font()->Name(), "Roboto-Bold SDF");
    EXPECT_EQ(title->Font()->AssetPath(), "fonts/Bold.asset.json");
    // Compares pointers, not names: two labels naming the same file must get one shared asset, not
    // two equal copies.
    EXPECT_EQ(title->Font(), badge->Font());
    EXPECT_EQ(Named(scene, "Plain").Find<TextLabel>()->Font(), nullptr);
    EXPECT_EQ(title->MeshRebuildCount(), 0);

    // Raises the count to 1 before cloning, so a clone that copied the counter would read 1
    // instead of 0.
    title->RebuildMesh();
    const TextLabel* copy = engine::Clone(Named(scene, "Title")).Find<TextLabel>();
    // The clone refers to the same asset object; the font itself is not cloned.
    EXPECT_EQ(copy->Font(), title->Font());
    EXPECT_EQ(copy->MeshRebuildCount(), 0);
    EXPECT_EQ(title->MeshRebuildCount(), 1);
}

// The scene's own JSON is valid here. The fault lies in the font file, whose name is a number, and
// it must surface while the scene loads instead of leaving the label without a font.
TEST_F(UiContentTest, ALabelNamingABrokenFontFileIsRefused) {
    temp.Write("content/fonts/Wrong.asset.json",
               R"({ "type": "FontAsset", "fields": { "name": 7 } })");
    try {
        LoadMain(R"([ { "name": "Title", "components": [ { "type": "TextLabel", "fields": {
            "font": { "asset": "fonts/Wrong.asset.json" } } } ] } ])");
        ADD_FAILURE() << "no ContentError was thrown";
    } catch (const engine::ContentError& e) {
        // The message has to lead to the font file, so its name is looked for and not the label's.
        EXPECT_NE(std::string(e.what()).find("Wrong"), std::string::npos) << e.what();
    }
}

} // namespace
