// The record both switches keep: read once from the real store (a stored value, nothing stored,
// an unreadable text, no id), a later change in memory kept over a second read, and a save that
// reaches the disk at the frame's end, never without an id.

#include "tests/game/interaction/switches/SwitchWorld.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/interaction/switches/SwitchRecord.h"
#include "game/interaction/switches/SwithController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace switch_tests {
namespace {

using game_tests::GameTestWorld;
using LeverData = SwithController::SaveData;

std::optional<std::string> OnDisk(const GameTestWorld& world, const std::string& key) {
    auto store = engine::PreferenceStore::OpenReadOnly(world.Folder().Path());
    if (!store->HasKey(key)) {
        return std::nullopt;
    }
    return store->GetString(key);
}

TEST(SwitchRecord, ReadsOnceWhatTheStoreHoldsAndDefaultsOtherwise) {
    struct Case {
        const char* name;
        std::string id;
        std::optional<std::string> stored; // under "lever_record", before the first read
        bool enabled;
        std::size_t noIdWarnings;
    };
    const std::vector<Case> cases = {
        {"stored on", "lever_record", R"({"isEnabled":true})", true, 0},
        {"stored off", "lever_record", R"({"isEnabled":false})", false, 0},
        {"nothing stored", "lever_record", std::nullopt, false, 0},
        {"an unreadable record", "lever_record", "{not json", false, 0},
        {"no id, a record under another key", "", R"({"isEnabled":true})", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameTestWorld world;
        if (c.stored) {
            world.Store().SetString("lever_record", *c.stored);
        }
        engine::LogCapture log;
        SwitchRecord<LeverData> record("lever");
        EXPECT_FALSE(record.IsLoaded());
        EXPECT_EQ(record.Load(c.id, "Lever " + std::string(c.name)).isEnabled, c.enabled);
        EXPECT_TRUE(record.IsLoaded());

        // A change in memory is what a second read gives: the store is read once.
        record.Value().isEnabled = !c.enabled;
        world.Store().SetString("lever_record", R"({"isEnabled":true})");
        EXPECT_EQ(record.Load(c.id, "Lever " + std::string(c.name)).isEnabled, !c.enabled);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has no unique id: it saves nothing"),
                  c.noIdWarnings);
        if (c.noIdWarnings > 0) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                     "lever 'Lever " + std::string(c.name) + "' has no unique id"));
        }
    }
}

TEST(SwitchRecord, ASaveReachesTheDiskAtTheFramesEndAndNeverWithoutAnId) {
    GameTestWorld world;
    SwitchRecord<LeverData> named("lever");
    named.Load("lever_saved", "Named Lever");
    named.Value().isEnabled = true;
    named.Save("lever_saved", "Named Lever");
    EXPECT_FALSE(OnDisk(world, "lever_saved")) << "flushed at the frame's end, not before";
    world.StepFrames(1);
    EXPECT_EQ(OnDisk(world, "lever_saved"), std::optional<std::string>(R"({"isEnabled":true})"));

    // Saving before any read reads first: the stored value is not lost to the defaults.
    world.Store().SetString("plate_saved", R"({"isOpened":true})");
    SwitchRecord<PressurePlateController::SaveData> unread("pressure plate");
    unread.Save("plate_saved", "Unread Plate");
    EXPECT_TRUE(unread.Value().isOpened);
    world.StepFrames(1);
    EXPECT_EQ(OnDisk(world, "plate_saved"), std::optional<std::string>(R"({"isOpened":true})"));

    engine::LogCapture log;
    const std::vector<engine::PreferenceStore::Entry> before = world.Store().List();
    SwitchRecord<PressurePlateController::SaveData> anonymous("pressure plate");
    anonymous.Value().isOpened = true;
    anonymous.Save("", "Plate Without Id");
    anonymous.Save("", "Plate Without Id");
    world.StepFrames(1);
    EXPECT_EQ(world.Store().List().size(), before.size()) << "nothing saved without an id";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "pressure plate 'Plate Without Id' has no unique id: it saves nothing"),
              1u)
        << "said once";
}

} // namespace
} // namespace switch_tests
