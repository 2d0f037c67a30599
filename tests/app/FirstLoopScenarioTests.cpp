// The shipped first-loop script on the bundled content: the hero walks to tile 201's trash can,
// its collect state loots it one clip hit at a time, every hit dropping straight into the hero's
// inventory; then the hero walks into the area of the pile that closes the road to the yard and
// pays it in paced, growing batches, each saved; the pile opens and the yard (tile 202) builds.
// The next run over the same data finds the yard open, the pile switched off and the hero's count
// as it was left; the executable's report and --strict tell the same story. The pile's opening
// gives the hero its first 3 XP, once: the restart finds them saved and pays nothing again.
//
// The scene: tile 201's can stands 3.5 m south of the spawn point with 5 hit points and a table of
// its own (data/DropTable_FirstCan.asset.json: 10 drops of resource 1 per full can, so 2 per
// collect hit). The pile (an EmptyBlocker, key 1, id "slums_yard_pile") costs 8 of resource 1 by
// the row of "OpenBlockerCostData" in content/settings/remote.json (the default cost is 20); its
// guide line is started 1.5 s after the location starts.

#include "tests/app/ExecutableSupport.h"
#include "tests/app/ScriptRun.h"

#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/SceneController.h"
#include "game/foundation/world/TileController.h"
#include "game/interaction/blockers/BlockerVariants.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr const char* pileRecord = "slums_yard_pile_BlockerObject";

int HeldOf(const drifters::RunSummary& summary, int type) {
    for (const auto& [held, count] : summary.inventory) {
        if (held == type) {
            return count;
        }
    }
    return -1;
}

// The first number of every line that contains `text` and matches `pattern`, in order.
std::vector<int> Numbers(const ScriptRun& run, const std::string& text,
                         const std::string& pattern) {
    std::vector<int> found;
    const std::regex number(pattern);
    for (const std::string& line : run.Containing(text)) {
        std::smatch match;
        if (std::regex_search(line, match, number)) {
            found.push_back(std::stoi(match[1].str()));
        }
    }
    return found;
}

// The pile on tile 201, found also while it is switched off; null before the location is there.
EmptyBlocker* Pile() {
    auto* scene = Singleton::TryGetSingleton<SceneController>();
    LocationController* location = scene != nullptr ? scene->CurLocationController() : nullptr;
    if (location == nullptr) {
        return nullptr;
    }
    for (const auto& [key, tile] : location->AllLocationTiles()) {
        if (key == 201 && tile.Get() != nullptr) {
            return tile.Get()->Object().FindInChildren<EmptyBlocker>(true);
        }
    }
    return nullptr;
}

TEST(FirstLoopScenario, TheHeroLootsTheCanPaysThePileAndTheYardOpensForGood) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    {
        ScriptRun run(data, "first-loop.json", 13.0);
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        EXPECT_EQ(run.summary.errors, 0u);
        EXPECT_EQ(run.summary.warnings, 0u);
        EXPECT_EQ(run.Containing("input step").size(), 5u) << "each step of the script ran";

        // Five hit points, one collect hit of 1 per clip; ten drops per full can, two per hit.
        const std::vector<int> left =
            Numbers(run, "trash can 'Trash Can 0': hit by 'Player'", "for 1, ([0-9]+) of 5 ");
        EXPECT_EQ(left, (std::vector<int>{4, 3, 2, 1, 0}));
        const std::vector<int> held = Numbers(run, "trash can 'Trash Can 0': gives 2 of resource 1",
                                              "to 'Player' \\(now ([0-9]+)\\)");
        EXPECT_EQ(held, (std::vector<int>{2, 4, 6, 8, 10})) << "the inventory grows with each hit";
        EXPECT_EQ(run.Containing("trash can 'Trash Can 0': empty").size(), 1u);

        // Paced: batches of 1 at first, never shrinking, summing to the remote cost of 8.
        const std::vector<int> batches =
            Numbers(run, "blocker 'Yard Pile': takes", "takes ([0-9]+) of resource 1 ");
        ASSERT_GE(batches.size(), 3u);
        EXPECT_EQ(batches.front(), 1);
        int sum = 0;
        for (std::size_t i = 0; i < batches.size(); ++i) {
            sum += batches[i];
            if (i > 0) {
                EXPECT_GE(batches[i], batches[i - 1]) << "batch " << i;
            }
        }
        EXPECT_EQ(sum, 8);
        EXPECT_GT(batches.back(), 1) << "the batch grew";
        EXPECT_EQ(run.Containing("of 8 paid)").size(), batches.size()) << "the remote row's cost";
        EXPECT_EQ(run.Containing("blocker 'Yard Pile': paid in full").size(), 1u);
        EXPECT_EQ(run.Containing("blocker 'Yard Pile': opens tile 202").size(), 1u);
        EXPECT_EQ(HeldOf(run.summary, 1), 2) << "10 looted, 8 paid";

        // The pile's opening is the hero's first experience: 3 XP, once, when it opens.
        ASSERT_EQ(run.Containing("hero gains").size(), 1u);
        EXPECT_EQ(run.Containing("hero gains 3 XP (now 3)").size(), 1u);
        EXPECT_LT(FirstLine(run, "paid in full"), FirstLine(run, "hero gains 3 XP"));
        ASSERT_TRUE(run.summary.hero);
        EXPECT_EQ(run.summary.hero->xp, 3.0f);
        EXPECT_EQ(run.summary.hero->level, 1) << "below the first level-up";
        EXPECT_TRUE(run.Containing("interstitial count-down").empty())
            << "the demo's remote table shows the tile's ad without the count-down pop-up";

        // The yard opens with its build, after the pile was paid and not before.
        ASSERT_EQ(run.Containing("tile 202: opened").size(), 1u);
        EXPECT_LT(FirstLine(run, "paid in full"), FirstLine(run, "tile 202: opened"));
        EXPECT_FALSE(run.Containing("tile 'Tile 202 Yard': wave").empty()) << "its build ran";
        EXPECT_EQ(run.summary.openTiles, (std::vector<int>{201, 202, 204}));
    }
    EXPECT_EQ(StoredRecord(data, "slums_tile_202"), nlohmann::json({{"isOpenedLocation", true}}));
    std::optional<nlohmann::json> pile = StoredRecord(data, pileRecord);
    ASSERT_TRUE(pile) << "the pile's record";
    EXPECT_EQ(pile->at("isOpen"), true);
    EXPECT_EQ(pile->at("addedResource"), nlohmann::json::array({{{"resource", 1}, {"count", 8}}}));

    bool pileSeenOff = false;
    ScriptRun next(data, "", 3.0, [&pileSeenOff] {
        EmptyBlocker* blocker = Pile();
        if (blocker != nullptr && engine::GameClock().Time() > 2.0) {
            pileSeenOff = !blocker->Object().IsActiveInScene() && blocker->IsUnlocked();
        }
    });
    ASSERT_EQ(next.code, drifters::ExitOk) << next.problems;
    EXPECT_EQ(next.summary.warnings, 0u);
    EXPECT_EQ(next.summary.openTiles, (std::vector<int>{201, 202, 204}));
    EXPECT_EQ(next.Containing("tile 202: shown open").size(), 1u);
    EXPECT_EQ(next.Containing("blocker 'Yard Pile': loaded open").size(), 1u);
    EXPECT_TRUE(pileSeenOff) << "the pile, open, is switched off at the end of the restart";
    EXPECT_EQ(HeldOf(next.summary, 1), 2) << "the hero's count after the restart";
    EXPECT_TRUE(next.Containing("blocker 'Yard Pile': takes").empty());
    EXPECT_TRUE(next.Containing("trash can 'Trash Can 0': hit by").empty())
        << "the hero stands on its point, away from the can";
    EXPECT_TRUE(next.Containing("tile 202: opened").empty()) << "no second build";
    EXPECT_TRUE(next.Containing("hero gains").empty()) << "an open pile pays no XP again";
    ASSERT_TRUE(next.summary.hero);
    EXPECT_EQ(next.summary.hero->xp, 3.0f) << "the XP was saved";
    EXPECT_EQ(StoredRecord(data, pileRecord), pile) << "nothing paid twice";
}

TEST(FirstLoopScenario, ByHandTheStrictRunReportsTheOpenYardAndTheInventory) {
    TempFolder temp;
    ProcessResult result =
        RunExecutable({"run", "--content", DemoContent(), "--data", temp.Sub("data"), "--seconds",
                       "13", "--input", DemoContent() + "/input/first-loop.json", "--strict",
                       "--report", temp.Sub("report.json")});
    ASSERT_EQ(result.code, 0) << result.errors;
    std::ifstream in(temp.Path() / "report.json");
    ASSERT_TRUE(in.good());
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_EQ(report.at("warnings"), 0);
    EXPECT_EQ(report.at("errors"), 0);
    EXPECT_EQ(report.at("openTiles"), nlohmann::json::array({201, 202, 204}));
    EXPECT_EQ(report.at("inventory").at("1"), 2);
    EXPECT_EQ(report.at("hero").at("level"), 1);
    EXPECT_EQ(report.at("hero").at("xp"), 3) << "the pile's opening";
}

} // namespace
} // namespace app_tests
