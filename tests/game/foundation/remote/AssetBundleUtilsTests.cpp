// AssetBundleUtils: megabyte conversion in single precision, and the network error text of a
// failed download searched through its exception chain.

#include "game/foundation/remote/AssetBundleUtils.h"

#include "engine/content/RemoteContent.h"
#include "engine/content/RemoteContentDownload.h"
#include "tests/support/game/GameTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using engine::RemoteContent;
using engine::RemoteContentDownload;
using engine::RemoteFile;

TEST(AssetBundleUtilsTest, ConvertsBytesToMegabytesInSinglePrecision) {
    struct Case {
        std::uint64_t bytes;
        double megabytes;
    };
    // The comparison is exact, so dividing in double precision would fail the last row: 2^44 +
    // 2^20 bytes lies halfway between two floats and rounds to 2^44, and 2^44 / 2^20 gives
    // 16777216, not 16777217.
    const Case cases[] = {
        {0, 0.0},
        {524288000, 500.0},
        {1048576, 1.0},
        {1048575, static_cast<double>(0.99999905f)},
        {16777217ull * 1048576ull, 16777216.0}, // past float's exact integers
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetBundleUtils::ConvertBytesToMegabytes(c.bytes), c.megabytes) << c.bytes;
    }
    // 2^24 + 1 bytes has no single-precision form: it is taken as 2^24 before dividing.
    EXPECT_EQ(AssetBundleUtils::ConvertBytesToMegabytes(16777217), 16.0);
}

class DownloadErrorTest : public ::testing::Test {
protected:
    // The configuration is static state shared by the whole process, so it is reset after each
    // test; otherwise an unreachable host set here would carry over into later tests.
    ~DownloadErrorTest() override { RemoteContent::Reset(); }

    // A download of one missing file, stepped once under the given settings.
    std::shared_ptr<RemoteContentDownload> StepOnce(engine::RemoteContentSettings settings,
                                                    std::string startFailure = "",
                                                    bool withFile = true) {
        // The settings go in before the download is built, so its single step already runs under
        // them.
        RemoteContent::Configure(std::move(settings));
        std::vector<RemoteFile> files;
        // With an empty file list there is nothing to fetch, so one step ends the download without
        // failure even when the host is unreachable.
        if (withFile) {
            files.push_back({"Forest/Forest.scene.json", 10, std::string(64, 'a')});
        }
        auto download =
            std::make_shared<RemoteContentDownload>("Forest", files, std::move(startFailure));
        download->Step();
        return download;
    }

    game_tests::GameTestWorld world;
};

TEST_F(DownloadErrorTest, GivesTheWebRequestTextOfANetworkFailure) {
    engine::RemoteContentSettings unreachable;
    unreachable.unreachable = true;
    // The temporary shared pointer lives until the end of the full expression, so the dereferenced
    // download stays valid during the call.
    EXPECT_EQ(AssetBundleUtils::GetDownloadError(*StepOnce(unreachable)),
              "Cannot connect to destination host");

    engine::RemoteContentSettings serverError;
    serverError.failWith = "HTTP/1.1 502 Bad Gateway";
    EXPECT_EQ(AssetBundleUtils::GetDownloadError(*StepOnce(serverError)),
              "HTTP/1.1 502 Bad Gateway");
}

TEST_F(DownloadErrorTest, GivesNothingWithoutARemoteProviderFailure) {
    engine::RemoteContentSettings plain;
    plain.unreachable = true;
    // This download is never stepped, so it has neither finished nor failed when it is asked for
    // its error.
    auto running = std::make_shared<RemoteContentDownload>("Forest", std::vector<RemoteFile>{}, "");
    EXPECT_EQ(AssetBundleUtils::GetDownloadError(*running), std::nullopt) << "not done";

    auto succeeded = StepOnce(plain, "", false);
    ASSERT_TRUE(succeeded->IsDone());
    ASSERT_FALSE(succeeded->Failed());
    EXPECT_EQ(AssetBundleUtils::GetDownloadError(*succeeded), std::nullopt);

    // The start failure makes the download fail without any web request behind it, so there is
    // still no text to give. Asserting Failed() first keeps the case from passing just because
    // nothing went wrong.
    auto notNetwork = StepOnce(plain, "remote content 'Forest': no such key in the catalogue");
    ASSERT_TRUE(notNetwork->Failed());
    EXPECT_EQ(AssetBundleUtils::GetDownloadError(*notNetwork), std::nullopt);
}

// Builds a chain three deep: RemoteContentError outside, runtime_error in the middle, and a
// RemoteProviderError or a logic_error innermost. The text to find therefore sits two levels below
// the exception handed over.
std::exception_ptr Chain(bool withProvider) {
    try {
        try {
            try {
                if (withProvider) {
                    throw engine::RemoteProviderError("fetch failed", "HTTP/1.1 404 Not Found");
                }
                throw std::logic_error("innermost");
            } catch (...) {
                // throw_with_nested stores the exception being handled at that moment, so it must
                // be called inside the catch block to link the levels.
                std::throw_with_nested(std::runtime_error("middle"));
            }
        } catch (...) {
            std::throw_with_nested(engine::RemoteContentError("outer"));
        }
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

TEST(WebRequestErrorTest, SearchesTheNestedChainInTurn) {
    EXPECT_EQ(engine::FindWebRequestError(Chain(true)), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(engine::FindWebRequestError(Chain(false)), std::nullopt);
    EXPECT_EQ(engine::FindWebRequestError(nullptr), std::nullopt);
}

} // namespace
