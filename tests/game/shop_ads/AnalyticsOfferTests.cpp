// The analytics events of rewarded offers and of the offline income: the SDK operation, the
// parameters in order and the context each carries.

#include "tests/support/game/AnalyticsTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

using engine::Json;

TEST(AnalyticsOffers, OfferEventsSendTheirOperationParametersAndContext) {
    AnalyticsTestWorld w;
    w.StartReporter();
    w.save->data->rewardTickets.SetValue(2);
    AnalyticsController::ResourceAmounts amounts;
    amounts.Set(2, 1000);
    amounts.Set(1, 45);

    w.reporter->RewardedOffer("ad_rewarded_getx2_offline_income");
    w.reporter->OnRewardedOfferShow("ad_rewarded_getx2_offline_income", "");
    w.reporter->OnRewardedOfferShow("ad_rewarded_get_resource_stack", "stack 4");
    w.reporter->RewardedForTicketsOffered(RewardedOfferSource::OfflineIncome, amounts);
    w.reporter->OfflineIncomeShow(amounts);

    const std::string offline = R"({
    "savedData": [
        {
            "resourceType": 2,
            "resourceCount": 1000
        },
        {
            "resourceType": 1,
            "resourceCount": 45
        }
    ]
})";
    const std::vector<std::pair<std::string, Json>> expected = {
        {"trackRewardedOffer", Json::array({"ad_rewarded_getx2_offline_income", ""})},
        {"trackRewardedOffer", Json::array({"ad_rewarded_getx2_offline_income", ""})},
        {"trackRewardedOffer", Json::array({"ad_rewarded_get_resource_stack", "stack 4"})},
        {"trackEvent", Json::array({"rewarded_for_tickets_offered", -1, 2,
                                    R"({"Stone":1000,"Wood":45})", FreshShortContext(0, 2)})},
        {"trackEvent", Json::array({"offline_income", w.reporter->GetOfflineIncomeText(amounts),
                                    FreshFullContext(0, 2)})},
    };
    auto calls = AnalyticsTestWorld::Calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].operation, expected[i].first) << i;
        EXPECT_EQ(calls[i].parameters, expected[i].second) << i;
    }
    // The offline-income text is the resource list record in the map's order, in the
    // serializer's indented form (compared as JSON: the indentation is the serializer's own).
    EXPECT_EQ(Json::parse(w.reporter->GetOfflineIncomeText(amounts)), Json::parse(offline));
    EXPECT_NE(w.reporter->GetOfflineIncomeText(amounts).find('\n'), std::string::npos);
    EXPECT_EQ(Json::parse(w.reporter->GetOfflineIncomeText({})),
              Json::parse(R"({"savedData":[]})"));
}

} // namespace
} // namespace game_tests
