// The resource transfer service of the bundled main scene: it is registered and started with the
// stored quality's flight cap (a fresh game's and a saved one's), every resource of the bundled
// catalogue has a model that flies from the pool and lands, and a payment out of the hero's
// inventory is paced and saved.

#include "tests/app/AppTestSupport.h"

#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace app_tests {
namespace {

struct Outcome {
    int cap = 0;
    std::vector<int> flown;   // resource types whose flight launched
    int inTheAir = -1;        // flights in the air 2 s after the launch
    std::vector<int> payment; // the amounts of the payment's steps
    int heldAfter = -1;
    bool paymentRunning = true;
};

// A 5 s run of the demo; at 2 s one flight of every catalogue resource around the hero and a
// payment of 4 bottles out of 10 just given to it; what it came to at 4 s.
Outcome RunTheDemo(const std::filesystem::path& data) {
    drifters::RunOptions options;
    options.content = DemoContent();
    options.data = data;
    options.seconds = 5.0;
    Outcome seen;
    engine::RoutineHandle pay;
    options.afterFrame = [&](std::int64_t frame) {
        auto* service = Singleton::TryGetSingleton<MoveResourceController>();
        auto* hero = Singleton::TryGetSingleton<PlayerController>();
        if (service == nullptr || hero == nullptr) {
            return;
        }
        InventoryDataHolder* bag = hero->Object().Find<InventoryDataHolder>();
        engine::Transform& at = hero->GetTransform();
        if (frame == 120) {
            seen.cap = service->MaxAnimatedObjects();
            for (const NamedKey& key : ResourcesHelpData::GetResourcesKeys()) {
                if (service
                        ->MoveOneResourceAnimation(key.value, at, at, glm::vec3(0.0f, 2.0f, 4.0f),
                                                   glm::vec3(0.0f, 1.0f, 0.0f),
                                                   glm::vec3(0.0f, 2.0f, 0.0f), true)
                        .IsRunning()) {
                    seen.flown.push_back(key.value);
                }
            }
            bag->AddResource(1, 10);
            MoveResourceController::ResourceTable cost;
            cost.Set(1, 4);
            pay = service->MoveSomeResourceFromInventory(
                cost, *bag, [&seen](int, int count) { seen.payment.push_back(count); });
        }
        if (frame == 240) {
            seen.inTheAir = service->CurAnimatedObjects();
            seen.heldAfter = bag->GetResource(1);
            seen.paymentRunning = pay.IsRunning();
        }
    };
    drifters::RunSummary summary;
    std::ostringstream errors;
    EXPECT_EQ(drifters::Run(options, summary, errors), drifters::ExitOk) << errors.str();
    return seen;
}

TEST(TransferScenario, TheMainScenesServiceFliesEveryResourceAndPacesAPayment) {
    struct Case {
        const char* name;
        int storedQuality; // -1: a fresh game
        int cap;
    };
    for (const Case c : {Case{"fresh game, quality 1", -1, 25}, Case{"saved quality 3", 3, 70}}) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const std::filesystem::path data = temp.Path() / "data";
        if (c.storedQuality >= 0) {
            auto store = engine::PreferenceStore::Open(data);
            store->SetString("QualitySettings",
                             "{\"currentValue\":" + std::to_string(c.storedQuality) + "}");
            ASSERT_TRUE(store->Flush());
        }
        engine::LogCapture log;
        const Outcome seen = RunTheDemo(data);

        EXPECT_EQ(seen.cap, c.cap);
        EXPECT_EQ(seen.flown, (std::vector<int>{1, 2, 150, 300, 310, 400})) << "every resource";
        EXPECT_EQ(seen.inTheAir, 0) << "all landed and back in the pool";
        EXPECT_EQ(seen.payment, (std::vector<int>{1, 1, 1, 1}));
        EXPECT_EQ(seen.heldAfter, 6);
        EXPECT_FALSE(seen.paymentRunning);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        const auto store = engine::PreferenceStore::OpenReadOnly(data);
        EXPECT_NE(store->GetString("player_InventoryData").find("{\"type\":1,\"count\":6}"),
                  std::string::npos)
            << "the hero's holder saved what the payment left";
    }
}

} // namespace
} // namespace app_tests
