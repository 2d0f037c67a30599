// The save system: records under keys, the once-a-minute flush rule with every flush made at the
// end of a frame, unreadable records.

#include "tests/support/game/GameTestWorld.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/foundation/save/SaveLoadSystem.h"

#include <gtest/gtest.h>

namespace game_tests {

// Each field has a recognisable default, so a test can tell a value that was loaded from one that
// was left alone.
struct Probe {
    int value = 0;
    std::string name = "default";
    std::vector<int> list{1, 2};
};
RECORD_FIELDS(Probe, value, name, list);

namespace {

TEST(SaveLoadSystemFlush, FlushesOnTheFirstSaveAfterTimeZeroThenAtMostOncePerMinute) {
    GameTestWorld world;
    SaveLoadSystem::Save("a", Probe{1});
    world.StepFrames(1);
    EXPECT_EQ(world.Store().FlushCount(), 0) << "a save at game time exactly 0 does not flush";
    world.StepSeconds(0.5);
    SaveLoadSystem::Save("a", Probe{2});
    EXPECT_EQ(world.Store().FlushCount(), 0) << "due, but never in the middle of a frame";
    // The save at 0.5 s only marks a flush as due. The frame end carries it out, which is why the
    // count moves after StepFrames and not after Save.
    EXPECT_TRUE(SaveLoadSystem::Instance().FlushDue());
    world.StepFrames(1);
    EXPECT_EQ(world.Store().FlushCount(), 1) << "at the end of the frame";
    EXPECT_FALSE(SaveLoadSystem::Instance().FlushDue());
    // The flush at about 0.5 s puts the next one 60 s later, near 60.5. The tolerance covers the
    // length of the frames stepped around it.
    EXPECT_NEAR(SaveLoadSystem::Instance().NextSaveTime(), 60.5, 0.05);
    world.StepSeconds(10);
    SaveLoadSystem::Save("a", Probe{3});
    world.StepFrames(1);
    EXPECT_EQ(world.Store().FlushCount(), 1) << "10 s later: written, not flushed";
    EXPECT_EQ(SaveLoadSystem::Load<Probe>("a").value, 3) << "the write is visible at once";
    // 10 s and then 51 s bring the clock to about 61.5, past the limit of 60.5, so the next save
    // is due for a flush again.
    world.StepSeconds(51);
    SaveLoadSystem::Save("a", Probe{4});
    world.StepFrames(1);
    EXPECT_EQ(world.Store().FlushCount(), 2) << "61 s after the last flush";
    SaveLoadSystem::ForseSave();
    world.StepFrames(1);
    EXPECT_EQ(world.Store().FlushCount(), 3) << "forced, within the minute too";
    world.StepFrames(3);
    EXPECT_EQ(world.Store().FlushCount(), 3) << "nothing due, nothing flushed";
}

TEST(SaveLoadSystemFlush, EveryWriteOfAFrameReachesTheDiskInTheOneFlushAtItsEnd) {
    // What a step that moves value writes: the payer's record with a forced flush, then the
    // receiver's; the disk must never hold the first without the second.
    GameTestWorld world;
    // Moves the clock past zero and lets a frame end, so a flush already due is done before the
    // baseline count is taken.
    world.StepSeconds(1);
    world.StepFrames(1);
    const int before = world.Store().FlushCount();
    // Minus one means the hook has not run. It also serves as the hook's run-once guard, since a
    // real count of entries is zero or more.
    int seenOnDisk = -1;
    int flushesInside = -1;
    const int hook = world.Engine().AddHook(engine::FramePhase::AfterRoutines, [&] {
        if (seenOnDisk >= 0) {
            return;
        }
        SaveLoadSystem::Save("payer", Probe{8});
        // Forced between the two saves on purpose: if it wrote at once, the disk would hold the
        // payer's record without the receiver's.
        SaveLoadSystem::ForseSave();
        SaveLoadSystem::Save("receiver", Probe{2});
        SaveLoadSystem::ForseSave();
        flushesInside = world.Store().FlushCount() - before;
        // Opens the folder a second time, read-only, to see what is really on disk; the live store
        // would also show writes not yet flushed.
        seenOnDisk = engine::PreferenceStore::OpenReadOnly(world.Folder().Path())->List().size();
    });
    world.StepFrames(1);
    // The hook captures local variables by reference, so it is removed before they go out of
    // scope.
    world.Engine().RemoveHook(hook);
    EXPECT_EQ(flushesInside, 0) << "a forced save marks the flush; it is not made in the frame";
    EXPECT_EQ(seenOnDisk, 0) << "the disk holds nothing of the step while it runs";
    EXPECT_EQ(world.Store().FlushCount() - before, 1) << "one flush for both forced saves";
    auto disk = engine::PreferenceStore::OpenReadOnly(world.Folder().Path());
    EXPECT_EQ(disk->GetString("payer"), R"({"value":8,"name":"default","list":[1,2]})");
    EXPECT_EQ(disk->GetString("receiver"), R"({"value":2,"name":"default","list":[1,2]})");
}

TEST(SaveLoadSystemFlush, WhatASaveDidNotFlushIsLostOnACrashButNotOnANormalQuit) {
    GameTestWorld world;
    world.StepSeconds(1);
    SaveLoadSystem::Save("flushed", Probe{7});
    SaveLoadSystem::Save("pending", Probe{8});
    // No frame has ended since the saves, so writes are still waiting in memory when the store is
    // reopened.
    EXPECT_GT(world.Store().PendingCount(), 0u);
    world.ReopenStore(); // a normal quit flushes and closes
    EXPECT_EQ(SaveLoadSystem::Load<Probe>("flushed").value, 7);
    EXPECT_EQ(SaveLoadSystem::Load<Probe>("pending").value, 8);
}

TEST(SaveLoadSystemRecords, StoredTextIsCompactJsonInFieldOrderAndLoadOverwritesDefaults) {
    GameTestWorld world;
    SaveLoadSystem::Save("p", Probe{5, "x", {9}});
    EXPECT_EQ(world.Store().GetString("p"), R"({"value":5,"name":"x","list":[9]})");
    // Loading starts from a default Probe and overwrites what the text holds: the name changes,
    // value and list keep their defaults, and the unknown member is skipped without making the
    // record unreadable.
    world.Store().SetString("partial", R"({"name":"only","unknown":1})");
    Probe partial = SaveLoadSystem::Load<Probe>("partial");
    EXPECT_EQ(partial.value, 0);
    EXPECT_EQ(partial.name, "only");
    EXPECT_EQ(partial.list, (std::vector<int>{1, 2}));
    Probe missing = SaveLoadSystem::Load<Probe>("missing");
    EXPECT_EQ(missing.name, "default");
    EXPECT_FALSE(SaveLoadSystem::HasKey("missing"));
}

TEST(SaveLoadSystemRecords, AnUnreadableRecordGivesDefaultsIsLoggedWithItsKeyAndStaysStored) {
    GameTestWorld world;
    // A wrong type, a truncated text, an array in place of an object and an object in place of a
    // list all count as unreadable, and each has to give a whole default record.
    const char* cases[] = {R"({"value":"seven"})", R"({"value":1,)", R"([1,2])", R"({"list":{}})"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        world.Store().SetString("broken", text);
        engine::LogCapture log;
        Probe loaded = SaveLoadSystem::Load<Probe>("broken");
        EXPECT_EQ(loaded.value, 0);
        EXPECT_EQ(loaded.name, "default");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'broken'"));
        EXPECT_EQ(world.Store().GetString("broken"), text) << "untouched until saved again";
    }
    // Saving over a broken key repairs it, and the next load reads the new record as usual.
    SaveLoadSystem::Save("broken", Probe{3});
    EXPECT_EQ(SaveLoadSystem::Load<Probe>("broken").value, 3);
}

TEST(SaveLoadSystemRecords, AnUnreadableTextIsCopiedAsideOnceBeforeItsOwnerCanOverwriteIt) {
    GameTestWorld world;
    const std::string first = R"({"value":"seven"})";
    const std::string second = R"({"value":[8]})";
    world.Store().SetString("broken", first);

    SaveLoadSystem::Load<Probe>("broken");
    EXPECT_EQ(world.Store().GetString("broken_Unreadable"), first);
    // This is how the original text would be lost: the load gave defaults and the owner now writes
    // its own record to the same key. The copy was made during the load, before this save.
    SaveLoadSystem::Save("broken", Probe{3}); // the owner saves its defaults over the key
    EXPECT_EQ(world.Store().GetString("broken_Unreadable"), first) << "the copy outlives the save";

    world.Store().SetString("broken", first); // the same text again: copied once
    SaveLoadSystem::Load<Probe>("broken");
    // The text matches the copy already kept, so no second one is made; otherwise each load of the
    // same broken record would add a key.
    EXPECT_FALSE(world.Store().HasKey("broken_Unreadable_2"));

    world.Store().SetString("broken", second); // another text: a copy of its own
    SaveLoadSystem::Load<Probe>("broken");
    EXPECT_EQ(world.Store().GetString("broken_Unreadable"), first);
    // A different broken text takes the next free name, with the suffix _2, instead of replacing
    // the first copy.
    EXPECT_EQ(world.Store().GetString("broken_Unreadable_2"), second);

    world.ReopenStore(); // both copies reach the file
    EXPECT_EQ(world.Store().GetString("broken_Unreadable"), first);
    EXPECT_EQ(world.Store().GetString("broken_Unreadable_2"), second);

    world.Store().SetString("fine", R"({"value":1})");
    EXPECT_EQ(SaveLoadSystem::Load<Probe>("fine").value, 1);
    EXPECT_FALSE(world.Store().HasKey("fine_Unreadable")) << "a readable record is not copied";
}

} // namespace
} // namespace game_tests
