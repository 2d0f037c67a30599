// The kill giver on tile 204, the shovel giver and the shelter on tile 202 of the bundled content,
// three runs over one data folder. The first run (quest-kill.json) walks into the kill giver's
// area: it gives its quest and a second later hands the pipe; the hero downs the docks' gang, the
// giver's target among them, and walks back for the three reward types at once. The second run
// (quest-shovel.json) pays the yard's pile with the bottles the first left, crosses the opened
// yard to the shovel giver and pays its 6 scrap: the shovel flag is stored and the shovel handed.
// The third run (quest-shelter.json) walks to the shelter: it skips its beach row, gives its
// supplies quest and its panel counts in what the hero holds; the quest carries over, held. The
// fourth (quest-shelter-return.json) loots tile 201's can and brings the 5 bottles: the
// reward moment, the reward once, and the shelter stays with its area shut. The crash harness
// reads the store after every flush of the last two runs: each step is whole on disk.

#include "tests/app/CrashHarness.h"
#include "tests/app/ScriptRun.h"
#include "tests/support/TempFolder.h"

#include "game/characters/quests/givers/GetShovelQuestCharacter.h"
#include "game/characters/quests/givers/KillEnemyQuestCharacter.h"
#include "game/characters/quests/givers/ShelterCollectItemQuestCharacter.h"
#include "game/player/combat/CharactersWeaponController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace app_tests {
namespace {

// These prefixes are plain char pointers, so each use joins them to a std::string: two pointers
// cannot be added. The spelling has to match the logged text exactly, since the tests find events
// by searching for it.
constexpr const char* KillLine = "kill giver 'Kill Quest Giver': ";
constexpr const char* ShovelLine = "shovel giver 'Shovel Quest Giver': ";
constexpr const char* ShelterLine = "shelter 'Shelter Quest Giver': ";
constexpr const char* ShelterKey = "slums_quest_shelter";
constexpr const char* SuppliesKey = "shelter_supplies";
constexpr const char* RegistryKey = "QuestController_5c2d81";

// Scans the (type, count) pairs and returns the first match. A type missing from the inventory
// counts as 0, so callers can compare and subtract without checking that it is there.
int Held(const drifters::RunSummary& summary, int type) {
    for (const auto& [t, count] : summary.inventory) {
        if (t == type) {
            return count;
        }
    }
    return 0;
}

// The index of the first info line holding the text, or -1.
int FirstIndex(const ScriptRun& run, const std::string& text) {
    // Tests compare two of these indices to prove the order of events. A missing line gives -1,
    // which sorts before everything, so the earlier event of a comparison needs its own check that
    // it was logged. A missing later event fails the comparison by itself.
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        if (run.lines[i].find(text) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// What the kill run showed of its giver, frame by frame.
struct KillView {
    // A negative time means not seen yet. The look functions write a time only while it is
    // negative, so it keeps the first frame of the event.
    double givenAt = -1.0;    // the quest-added flag first seen
    double pipeAt = -1.0;     // the hero's melee weapon first the pipe, after the quest
    double rewardedAt = -1.0; // the rewarded flag first seen
    // Rewritten on each look until the quest is added, so it ends as the weapon held on the last
    // look before that. Empty when the hero had no melee weapon.
    std::optional<std::string> meleeBefore;
};

// What the shovel run showed of its giver.
struct ShovelView {
    // A line is added only when it differs from the last one stored, so a line that stays in the
    // bubble for many frames appears once.
    std::vector<std::string> spoken;
    bool rewardedWithFlagStored = false; // the rewarded flag first seen with the flag stored
    double rewardedAt = -1.0;
};

// No hero, no weapon controller and an empty melee slot all give nullopt, which compares unequal
// to any weapon name. Callers can therefore test against "pipe_2" directly.
std::optional<std::string> HeroMelee() {
    auto* hero = Singleton::TryGetSingleton<PlayerController>();
    if (hero == nullptr) {
        return std::nullopt;
    }
    const CharactersWeaponController* weapons = hero->PlayerWeaponController();
    if (weapons == nullptr || weapons->CurMelleeWeapon() == nullptr) {
        return std::nullopt;
    }
    return weapons->CurMelleeWeapon()->WeaponUniqueIdentificator();
}

// Each entry starts on a new indented line, so the text can follow a message directly, and an
// empty list adds nothing to it.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

// What a shelter run showed of the shelter, at its last frame.
struct ShelterView {
    std::vector<std::string> spoken;
    double givenAt = -1.0;
    // Stays 0 when no panel was found in the run, so the check that the panel is shown fails then
    // too.
    float panelScale = 0.0f;
    std::vector<std::pair<int, int>> needRows; // (required, brought) per need row, in order
    std::vector<int> rewardCells;              // the reward cells' counts, then the experience
    // -1 stands for a panel without an experience cell, which keeps it apart from a cell that
    // shows 0.
    int xpCell = -1;
    bool active = false;    // the shelter's object, at the last frame
    bool areaWorks = false; // its close area, at the last frame
};

// The shelter's quest on one flushed disk state.
struct ShelterOnDisk {
    int heldBottles = 0, heldScrap = 0, broughtBottles = 0, broughtScrap = 0;
    // progress means that the quest's own record exists, even if its rows add up to nothing. The
    // first state after the quest is given can therefore count as whole before anything is paid.
    bool added = false, listed = false, progress = false;
    std::string last;

    bool complete = false, rewarded = false;
    // Left out of Text(), so a test that cares about it compares it or prints it separately.
    float xp = 0.0f;

    // Reads a single state, so all fields belong to the same flush. The shelter's flag names end
    // in "Added", "Completed" and "Collected", unlike the shorter ones the other two givers store.
    explicit ShelterOnDisk(const DiskState& state)
        : heldBottles(state.Held(1)), heldScrap(state.Held(2)),
          added(state.Flag(ShelterKey, "isQuestAdded")),
          complete(state.Flag(ShelterKey, "isQuestCompleted")),
          rewarded(state.Flag(ShelterKey, "isRewardCollected")) {
        // A record that is not on disk yet leaves the default in place, here and in the blocks
        // below, so early states can be read like late ones.
        if (const auto level = state.Record("PlayerXP")) {
            xp = level->value("playerXP", 0.0f);
        }
        if (const auto record = state.Record(ShelterKey)) {
            last = record->value("curAddedQuest", std::string());
        }
        if (const auto stored = state.Record(SuppliesKey)) {
            progress = true;
            // Here at() throws when a member is missing, so a record of another shape stops the
            // test instead of counting as nothing brought. Rows of types other than 1 and 2 are
            // skipped.
            for (const auto& row : stored->at("addedResources").at("savedData")) {
                const int count = row.at("resourceCount").get<int>();
                broughtBottles += row.at("resourceType") == 1 ? count : 0;
                broughtScrap += row.at("resourceType") == 2 ? count : 0;
            }
        }
        if (const auto registry = state.Record(RegistryKey)) {
            // One matching entry is enough; other quests in the list do not matter.
            for (const auto& entry : registry->at("curQuestIdentifiicators")) {
                listed = listed || entry.at("questID") == SuppliesKey;
            }
        }
    }
    // Amounts are printed as bottles/scrap and flags only when set. With 0 bottles and 3 scrap
    // held, and 0 and 11 brought, it starts "hero 0/3, brought 0/11". Tests compare this text
    // exactly, so a change of wording or order changes their expected strings.
    std::string Text() const {
        return "hero " + std::to_string(heldBottles) + "/" + std::to_string(heldScrap) +
               ", brought " + std::to_string(broughtBottles) + "/" + std::to_string(broughtScrap) +
               (added ? " given" : "") + (listed ? " listed" : "") + (progress ? " progress" : "") +
               (complete ? " complete" : "") + (rewarded ? " rewarded" : "") + " last '" + last +
               "'";
    }
};

// The runs are played once for the whole suite and the tests only read what they left. No test may
// change these statics or the data folder, or the result would depend on test order.
class QuestGiversScenario : public ::testing::Test {
protected:
    // The order is part of the test: each run starts from what the one before left in the folder.
    // Records are read between runs, because a later run may write the same key again.
    static void SetUpTestSuite() {
        temp = new TempFolder();
        data = temp->Path() / "data";
        kill = new ScriptRun(data, "quest-kill.json", 41.0, [] { LookAtKillGiver(); });
        killRecord = StoredRecord(data, "slums_quest_kill_thug");
        // Has to be read before the shovel run starts, since that run stores the same key.
        shovelFlagBefore = StoredRecord(data, "IsHasShovel");
        shovel = new ScriptRun(data, "quest-shovel.json", 20.0, [] { LookAtShovelGiver(); });
        shovelRecord = StoredRecord(data, "slums_quest_shovel");
        shovelProgress = StoredRecord(data, "yard_shovel");
        shovelFlag = StoredRecord(data, "IsHasShovel");
        {
            // The watch is made before the run so that it sees the run's flushes. The block ends
            // it before the next watch is set on the same folder, and the states are kept in a
            // static that outlives it.
            DiskWatch watch(data);
            shelter =
                new ScriptRun(data, "quest-shelter.json", 10.0, [] { LookAtShelter(shelterView); });
            shelterStates = watch.States();
        }
        shelterRecord = StoredRecord(data, ShelterKey);
        {
            DiskWatch watch(data);
            shelterReturn = new ScriptRun(data, "quest-shelter-return.json", 22.0,
                                          [] { LookAtShelter(returnView); });
            returnStates = watch.States();
        }
        returnRecord = StoredRecord(data, ShelterKey);
    }
    // Goes in reverse order of creation, with the folder last because the runs were played over
    // it. Deleting a null pointer does nothing, so a setup that stopped midway can still be torn
    // down.
    static void TearDownTestSuite() {
        delete shelterReturn;
        delete shelter;
        delete shovel;
        delete kill;
        delete temp;
    }

    static void LookAtKillGiver() {
        const double now = engine::Engine::Get().GetClock().Time();
        auto* g = engine::FindFirstOfType<KillEnemyQuestCharacter>(true);
        if (g == nullptr) {
            return;
        }
        // Read once per look, so the weapon before the quest and the pipe's arrival are judged
        // from the same value.
        const std::optional<std::string> melee = HeroMelee();
        if (!g->IsQuestAdded()) {
            killView.meleeBefore = melee;
        }
        if (g->IsQuestAdded() && killView.givenAt < 0.0) {
            killView.givenAt = now;
        }
        // Counts the pipe only once the quest was seen as given. A hero who already held one would
        // get a pipe time equal to the quest time, and the 1 s check would fail.
        if (killView.givenAt >= 0.0 && killView.pipeAt < 0.0 && melee == "pipe_2") {
            killView.pipeAt = now;
        }
        if (g->IsRewardCollected() && killView.rewardedAt < 0.0) {
            killView.rewardedAt = now;
        }
    }
    static void LookAtShovelGiver() {
        const double now = engine::Engine::Get().GetClock().Time();
        auto* g = engine::FindFirstOfType<GetShovelQuestCharacter>(true);
        if (g == nullptr) {
            return;
        }
        if (DialogBable* bubble = g->dialogBable.Get(); bubble && !bubble->DialogsList().empty()) {
            const std::string& line = bubble->DialogsList().front();
            if (shovelView.spoken.empty() || shovelView.spoken.back() != line) {
                shovelView.spoken.push_back(line);
            }
        }
        if (g->IsRewardCollected() && shovelView.rewardedAt < 0.0) {
            shovelView.rewardedAt = now;
            // The store is read in the very frame the reward is first seen, and not again. Reading
            // it after the run could not tell a flag stored in time from one stored later. A
            // missing record counts as not stored.
            const auto flag = StoredRecord(data, "IsHasShovel");
            shovelView.rewardedWithFlagStored = flag && flag->value("currentValue", false);
        }
    }

    // Shared by both shelter runs, each with its own view. The spoken lines build up over the run,
    // while the panel and activity fields are overwritten, so they end as the last frame in which
    // they could be read.
    static void LookAtShelter(ShelterView& view) {
        auto* g = engine::FindFirstOfType<ShelterCollectItemQuestCharacter>(true);
        if (g == nullptr) {
            return;
        }
        if (DialogBable* bubble = g->dialogBable.Get(); bubble && !bubble->DialogsList().empty()) {
            const std::string& line = bubble->DialogsList().front();
            if (view.spoken.empty() || view.spoken.back() != line) {
                view.spoken.push_back(line);
            }
        }
        if (g->IsQuestAdded() && view.givenAt < 0.0) {
            view.givenAt = engine::Engine::Get().GetClock().Time();
        }
        // Set before the early return for a missing panel, so the object and its area are still
        // followed without one.
        view.active = g->Object().IsActiveInScene();
        view.areaWorks = g->closeInteractableArea && g->closeInteractableArea->isWork;
        CollectQuestUI* panel = g->questInfoUI.Get();
        if (panel == nullptr) {
            return;
        }
        view.panelScale = panel->Content()->GetTransform().LocalScale().x;
        // Each look refills the lists from the panel. Without clearing them, the rows of every
        // frame would pile up.
        view.needRows.clear();
        for (const auto& [type, row] : panel->NeedRows()) {
            view.needRows.emplace_back(row->MaxCount(), row->CurCount());
        }
        view.rewardCells.clear();
        for (const auto& [type, cell] : panel->RewardCells()) {
            view.rewardCells.push_back(cell->CurCount());
        }
        view.xpCell = panel->XpCell() != nullptr ? panel->XpCell()->CurCount() : -1;
    }

    // A new fixture object is made for each test, so whatever the tests share has to be static.
    static inline TempFolder* temp = nullptr;
    static inline std::filesystem::path data;
    static inline ScriptRun* kill = nullptr;
    static inline ScriptRun* shovel = nullptr;
    static inline ScriptRun* shelter = nullptr;
    static inline ShelterView shelterView;
    static inline std::vector<DiskState> shelterStates;
    static inline std::optional<nlohmann::json> shelterRecord;
    static inline ScriptRun* shelterReturn = nullptr;
    static inline ShelterView returnView;
    static inline std::vector<DiskState> returnStates;
    static inline std::optional<nlohmann::json> returnRecord;
    static inline KillView killView;
    static inline ShovelView shovelView;
    static inline std::optional<nlohmann::json> killRecord;
    static inline std::optional<nlohmann::json> shovelFlagBefore;
    static inline std::optional<nlohmann::json> shovelRecord;
    static inline std::optional<nlohmann::json> shovelProgress;
    static inline std::optional<nlohmann::json> shovelFlag;
};

TEST_F(QuestGiversScenario, EveryRunPlaysCleanly) {
    for (const ScriptRun* r : {kill, shovel, shelter, shelterReturn}) {
        // These checks do not stop the loop, so a problem in one run does not hide those of the
        // later ones.
        EXPECT_EQ(r->code, drifters::ExitOk) << r->problems;
        EXPECT_EQ(r->summary.warnings, 0u);
        EXPECT_EQ(r->summary.errors, 0u);
    }
}

TEST_F(QuestGiversScenario, TheKillGiverArmsTheHeroCountsItsTargetAndRewards) {
    const ScriptRun& r = *kill;
    EXPECT_EQ(r.Containing(KillLine + std::string("gives the quest 'docks_kill_thug'")).size(), 1u);
    ASSERT_GE(killView.givenAt, 0.0);
    // An empty value passes as well: the hero may have had no melee weapon at all before the
    // quest.
    EXPECT_NE(killView.meleeBefore, std::optional<std::string>("pipe_2"))
        << "the pipe comes from the giver";
    ASSERT_GE(killView.pipeAt, 0.0) << "the pipe reached the hero's hand";
    EXPECT_NEAR(killView.pipeAt - killView.givenAt, 1.0, 0.1) << "the weapon after 1 s";
    EXPECT_EQ(r.Containing(KillLine + std::string("hands the melee weapon 'pipe_2'")).size(), 1u);

    const int targetDead = FirstIndex(r, KillLine + std::string("its target is dead"));
    const int given = FirstIndex(r, KillLine + std::string("gives the quest"));
    // Checked first because -1 would make the later "after the target's death" comparisons pass
    // for any logged line.
    ASSERT_GE(targetDead, 0) << "gang member 5's death counted";
    EXPECT_LT(given, targetDead);
    EXPECT_EQ(r.Containing(KillLine + std::string("its target is dead")).size(), 1u);

    struct Reward {
        int type;
        int amount;
    };
    // Each reward type must be logged exactly once and after the target's death, which rules out
    // both a double grant and an early one.
    for (const Reward& reward : {Reward{1, 5}, Reward{2, 3}, Reward{300, 2}}) {
        const std::string line = KillLine + std::string("the hero is rewarded ") +
                                 std::to_string(reward.amount) + " of resource " +
                                 std::to_string(reward.type);
        EXPECT_EQ(r.Containing(line).size(), 1u) << line;
        EXPECT_GT(FirstIndex(r, line), targetDead) << line;
    }
    // A lower bound, so further units of this type gained elsewhere in the run do not fail it.
    EXPECT_GE(Held(r.summary, 300), 2) << "the reward's 2 of resource 300 held at the end";
    ASSERT_GE(killView.rewardedAt, 0.0);
    EXPECT_GT(killView.rewardedAt, 30.0) << "rewarded on the walk back, not at the fight";
    ASSERT_TRUE(r.summary.hero && r.summary.hero->weapons);
    EXPECT_EQ(r.summary.hero->weapons->melee, std::optional<std::string>("pipe_2"));
    EXPECT_TRUE(r.summary.quests.empty()) << "the rewarded quest is no longer held";
    ASSERT_TRUE(killRecord);
    EXPECT_EQ(*killRecord,
              nlohmann::json::parse(
                  R"({"isQuestAdd":true,"isQuestComplete":true,"isRewardCollect":true})"));
}

TEST_F(QuestGiversScenario, TheShovelGiverStoresTheFlagAndHandsItsShovel) {
    const ScriptRun& r = *shovel;
    // Both a missing record and a stored false pass here.
    EXPECT_FALSE(shovelFlagBefore && shovelFlagBefore->value("currentValue", false))
        << "no shovel before the second run";
    EXPECT_EQ(r.Containing("tile 202: opened").size(), 1u) << "the pile opened the yard";
    EXPECT_EQ(r.Containing(ShovelLine + std::string("gives the quest 'yard_shovel'")).size(), 1u);
    ASSERT_FALSE(shovelView.spoken.empty());
    // The placeholder must have been replaced by the time the line reaches the bubble.
    EXPECT_EQ(shovelView.spoken.front().find("{0}"), std::string::npos)
        << shovelView.spoken.front();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // What follows the prefix is left open.
    EXPECT_EQ(shovelView.spoken.front().rfind("Six pieces of ", 0), 0u)
        << shovelView.spoken.front();

    int taken = 0;
    for (const std::string& line : r.Containing(ShovelLine + std::string("takes "))) {
        // "takes " is 6 characters long, so the number starts right after it and stoi stops at the
        // first character that is not a digit. The sum does not depend on how many units each step
        // takes.
        const auto at = line.find("takes ") + 6;
        taken += std::stoi(line.substr(at));
    }
    EXPECT_EQ(taken, 6);
    // The difference is exact, so scrap picked up during this run would fail it. The hero starts
    // with 20 and ends with 14, the amount the shelter run begins with.
    EXPECT_EQ(Held(r.summary, 2), Held(kill->summary, 2) - 6) << "the 6 scrap left the hero";
    EXPECT_EQ(
        r.Containing(ShovelLine + std::string("the quest is complete, the hero owns a shovel"))
            .size(),
        1u);
    const int owns =
        FirstIndex(r, ShovelLine + std::string("the quest is complete, the hero owns a shovel"));
    const int handed = FirstIndex(r, ShovelLine + std::string("hands its shovel over"));
    ASSERT_GE(handed, 0);
    EXPECT_LT(owns, handed) << "the flag comes before the show";

    ASSERT_GE(shovelView.rewardedAt, 0.0);
    EXPECT_TRUE(shovelView.rewardedWithFlagStored)
        << "the flag is in the store by the frame the reward is seen";
    ASSERT_TRUE(shovelFlag);
    EXPECT_EQ(shovelFlag->value("currentValue", false), true);
    ASSERT_TRUE(shovelRecord);
    EXPECT_EQ(*shovelRecord,
              nlohmann::json::parse(
                  R"({"isQuestAdd":true,"isQuestComplete":true,"isRewardCollect":true})"));
    ASSERT_TRUE(shovelProgress);
    // Compares the text and not the parsed value, so the single row and the integer form of its
    // numbers count too. The library sorts object keys by default, which puts resourceCount before
    // resourceType.
    EXPECT_EQ(shovelProgress->dump(),
              R"({"addedResources":{"savedData":[{"resourceCount":6,"resourceType":2}]}})");
    EXPECT_TRUE(r.summary.quests.empty());
}

TEST_F(QuestGiversScenario, TheShelterGivesItsFirstEligibleQuestAndItsPanelCountsIn) {
    const ScriptRun& r = *shelter;
    EXPECT_EQ(r.Containing(ShelterLine + std::string("gives the quest")).size(), 1u);
    EXPECT_EQ(r.Containing(ShelterLine + std::string("gives the quest 'shelter_supplies'")).size(),
              1u)
        << "the beach row (minimum location 3) is skipped";
    ASSERT_FALSE(shelterView.spoken.empty());
    EXPECT_EQ(shelterView.spoken.front(),
              "The shelter needs bottles and scrap. Bring what you can.");
    // Indexed by resource type, so slot 0 stays unused. The assertion on the type below keeps the
    // index within the array.
    int taken[3] = {0, 0, 0};
    for (const std::string& line : r.Containing(ShelterLine + std::string("takes "))) {
        const auto at = line.find("takes ") + 6;
        const int amount = std::stoi(line.substr(at));
        // "of resource " is 12 characters long, so the type is read from just behind it.
        const int type = std::stoi(line.substr(line.find("of resource ") + 12));
        ASSERT_TRUE(type == 1 || type == 2) << line;
        taken[type] += amount;
    }
    // Seed 1: the kill run's drops left no bottles after the pile, and 14 scrap after the shovel.
    EXPECT_EQ(taken[1], 0);
    EXPECT_EQ(taken[2], 11);
    EXPECT_EQ(Held(r.summary, 1), 0);
    // 14 held at the start less the 11 paid leaves 3.
    EXPECT_EQ(Held(r.summary, 2), 3) << "the scrap beyond the 11 it needs";
    EXPECT_EQ(Held(r.summary, 300), Held(shovel->summary, 300)) << "nothing else taken";
    const int controlBack = FirstIndex(r, ShelterLine + std::string("the hero has control again"));
    const int firstTake = FirstIndex(r, ShelterLine + std::string("takes "));
    ASSERT_GE(controlBack, 0);
    EXPECT_LT(controlBack, firstTake) << "paid only after the 2 s moment";

    EXPECT_GT(shelterView.panelScale, 0.9f) << "the panel is shown";
    // Bottles come first: 5 needed and none brought, so the quest stays open although the scrap
    // row is full at 11 of 11.
    EXPECT_EQ(shelterView.needRows, (std::vector<std::pair<int, int>>{{5, 0}, {11, 11}}));
    EXPECT_EQ(shelterView.rewardCells, (std::vector<int>{12}));
    EXPECT_EQ(shelterView.xpCell, 1) << "1.5 XP shown floored";

    ASSERT_EQ(r.summary.quests.size(), 1u) << "the unfinished quest carries over, held";
    EXPECT_EQ(r.summary.quests[0].id, SuppliesKey);
    // Only scrap is listed: a resource of which nothing was brought has no entry, rather than one
    // with 0.
    EXPECT_EQ(r.summary.quests[0].brought, (std::vector<std::pair<int, int>>{{2, 11}}));
    ASSERT_TRUE(shelterRecord);
    EXPECT_EQ(*shelterRecord, nlohmann::json::parse(R"({"curAddedQuest":"shelter_supplies",)"
                                                    R"("isQuestAdded":true,)"
                                                    R"("isQuestCompleted":false,)"
                                                    R"("isRewardCollected":false})"));
}

TEST_F(QuestGiversScenario, EveryFlushOfTheShelterRunHoldsEachStepWhole) {
    ASSERT_FALSE(shelterStates.empty());
    std::vector<std::string> broken;
    for (const DiskState& state : shelterStates) {
        const ShelterOnDisk s(state);
        // No bottles exist in this run and the scrap adds up to 14 throughout, from 14 held and 0
        // brought to 3 held and 11 brought. A unit taken from the hero but not yet credited would
        // give 13; one credited but not yet taken would give 15.
        const bool paidWhole =
            s.heldBottles + s.broughtBottles == 0 && s.heldScrap + s.broughtScrap == 14;
        // Flag, registry entry, progress record and last quest name must appear in the same flush.
        // A state with some of them but not all would restart the game with a quest half given.
        const bool givenWhole =
            s.added == s.listed && s.added == s.progress && s.added == (s.last == SuppliesKey);
        if (!paidWhole || !givenWhole) {
            broken.push_back(state.Where() + ": " + s.Text());
        }
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " of " << shelterStates.size()
                                << " states on disk are not whole:" << Lines(broken);
    EXPECT_EQ(ShelterOnDisk(shelterStates.back()).Text(),
              "hero 0/3, brought 0/11 given listed progress last 'shelter_supplies'");
}

TEST_F(QuestGiversScenario, TheShelterTakesTheLastBottlesRewardsOnceAndStaysShut) {
    const ScriptRun& r = *shelterReturn;
    EXPECT_EQ(r.Containing(ShelterLine + std::string("gives the quest")).size(), 0u)
        << "the quest carried over";
    int taken = 0;
    for (const std::string& line : r.Containing(ShelterLine + std::string("takes "))) {
        // The space after the 1 keeps types such as 10 or 100 from matching.
        EXPECT_NE(line.find("of resource 1 "), std::string::npos) << line;
        taken += std::stoi(line.substr(line.find("takes ") + 6));
    }
    EXPECT_EQ(taken, 5) << "the 5 bottles still due";
    const int complete =
        FirstIndex(r, ShelterLine + std::string("the quest 'shelter_supplies' is complete"));
    const int hands = FirstIndex(r, ShelterLine + std::string("hands the reward"));
    const int gains = FirstIndex(r, "hero gains 1.5 XP");
    const int granted =
        FirstIndex(r, "quest 'shelter_supplies': the hero is rewarded 12 of resource 1");
    // Only the first event needs this check. If a later one were missing, its -1 would fail the
    // comparison with the event before it.
    ASSERT_GE(complete, 0);
    EXPECT_LT(complete, hands);
    EXPECT_LT(hands, gains) << "the reward comes at the end of the happy jump";
    EXPECT_LT(hands, granted);
    for (const char* once :
         {"hands the reward", "the quest 'shelter_supplies' is complete", "rewarded; it waits"}) {
        EXPECT_EQ(r.Containing(ShelterLine + std::string(once)).size(), 1u) << once;
    }
    EXPECT_EQ(r.Containing("hero gains 1.5 XP").size(), 1u);
    // Searched for anywhere in the list, since the bubble may show other lines in this run too.
    EXPECT_NE(std::find(returnView.spoken.begin(), returnView.spoken.end(),
                        "Thank you, the shelter holds another night."),
              returnView.spoken.end());
    EXPECT_EQ(Held(r.summary, 1), 17) << "the can's 10, less the 5 paid, and the reward's 12";
    EXPECT_TRUE(r.summary.quests.empty()) << "the rewarded quest is no longer held";
    EXPECT_TRUE(returnView.active) << "the shelter stays";
    EXPECT_FALSE(returnView.areaWorks) << "its area shut until the next start";
    ASSERT_TRUE(returnRecord);
    EXPECT_EQ(*returnRecord, nlohmann::json::parse(R"({"curAddedQuest":"shelter_supplies",)"
                                                   R"("isQuestAdded":true,)"
                                                   R"("isQuestCompleted":true,)"
                                                   R"("isRewardCollected":true})"));
}

TEST_F(QuestGiversScenario, EveryFlushOfTheShelterReturnHoldsThePaymentAndTheRewardWhole) {
    ASSERT_FALSE(returnStates.empty());
    // Experience carries over from the earlier runs, so the reward is measured against the last
    // state of the run before and not against 0.
    const float xpBefore = ShelterOnDisk(shelterStates.back()).xp;
    std::vector<std::string> broken;
    int before = 0;
    for (const DiskState& state : returnStates) {
        const ShelterOnDisk s(state);
        // The bottles the hero holds and has brought, less the reward: none before and what
        // the can has given so far, in whole hits of 2; a paid step half on disk shows as an odd
        // count, a lost one as a drop.
        const int bottles = s.heldBottles + s.broughtBottles - (s.rewarded ? 12 : 0);
        // With 4 looted and 1 paid, 3 held and 1 brought still make 4, which passes. If only one
        // side of that step were stored, the count would be 3 or 5. The scrap was paid in full a
        // run earlier and must stay at 11.
        const bool paidWhole =
            bottles >= before && bottles <= 10 && bottles % 2 == 0 && s.broughtScrap == 11;
        // Keeps the highest count so far, so after a loss the following states are reported too
        // until the count is back at that level.
        before = std::max(before, bottles);
        const bool completeWhole = s.complete == (s.broughtBottles == 5);
        // The reward flag, the removal from the registry and the experience must change in one
        // flush. The limit of 1 lies between no gain and the full 1.5, so no exact float
        // comparison is needed.
        const bool rewardWhole =
            s.rewarded == !s.listed && s.rewarded == (s.xp > xpBefore + 1.0f) && s.added;
        if (!paidWhole || !completeWhole || !rewardWhole) {
            broken.push_back(state.Where() + ": " + s.Text() + ", xp " + std::to_string(s.xp));
        }
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " of " << returnStates.size()
                                << " states on disk are not whole:" << Lines(broken);
    const ShelterOnDisk last(returnStates.back());
    EXPECT_EQ(last.Text(), "hero 17/3, brought 5/11 given progress complete rewarded last "
                           "'shelter_supplies'");
    EXPECT_FLOAT_EQ(last.xp, xpBefore + 1.5f);
}

TEST_F(QuestGiversScenario, AKillInsideTheShelterRewardMomentReplaysItWithTheRewardOnce) {
    const DiskState* beforeReward = nullptr;
    for (const DiskState& state : returnStates) {
        const ShelterOnDisk s(state);
        // The loop does not stop at the first match, so it ends with the last state that is
        // complete but not rewarded, the one right before the reward reached the disk.
        if (s.complete && !s.rewarded) {
            beforeReward = &state;
        }
    }
    ASSERT_NE(beforeReward, nullptr) << "the watch saw the quest complete, not yet rewarded";
    const ShelterOnDisk killed(*beforeReward);
    SCOPED_TRACE("killed after " + beforeReward->Where() + " (" + killed.Text() + ")");
    // A folder of its own leaves the shared data and the recorded states as the other tests expect
    // them. The pointer stays valid because returnStates is not changed after setup.
    const std::filesystem::path again = temp->Path() / "shelter-again";
    WriteState(*beforeReward, again);
    DiskWatch next(again);
    // Plays the same script as the return run, so the can is looted a second time, and that loot
    // has to be counted in the result below.
    ScriptRun run(again, "quest-shelter-return.json", 22.0);
    ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
    EXPECT_EQ(run.summary.warnings, 0u);
    // The killed state already holds all 5 bottles and 11 scrap as brought, so any further payment
    // would be charged twice.
    EXPECT_EQ(run.Containing(ShelterLine + std::string("takes ")).size(), 0u) << "nothing due";
    EXPECT_EQ(run.Containing(ShelterLine + std::string("hands the reward")).size(), 1u);
    EXPECT_EQ(run.Containing("hero gains 1.5 XP").size(), 1u);
    ASSERT_FALSE(next.States().empty());
    const ShelterOnDisk last(next.Last());
    // Counted from the killed state, so it does not depend on how much the can had given by then.
    // With 5 bottles left at the kill, the end is 5 + 10 + 12 = 27; a second reward would make it
    // 39.
    EXPECT_EQ(last.heldBottles, killed.heldBottles + 10 + 12) << "the can's 10 and the reward once";
    EXPECT_TRUE(last.rewarded);
    // The quest must have left the registry along with the reward, or the next start would find it
    // still held.
    EXPECT_FALSE(last.listed);
    EXPECT_FLOAT_EQ(last.xp, killed.xp + 1.5f);
}

} // namespace
} // namespace app_tests
