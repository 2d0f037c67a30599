// Downloads of remote content: byte progress, failures and their error texts, refused files and
// what the cache holds afterwards.

#include "tests/engine/content/RemoteContentFixture.h"

#include <gtest/gtest.h>

namespace content_tests {
namespace {

using engine::FindWebRequestError;
using engine::RemoteContent;

// Runs downloads frame by frame against a server folder and checks their progress, their errors
// and the cache. A test registers content with AddForest or AddRemote, adjusts settings or server
// files, calls Initialise, starts DownloadDependencies and then steps. Changes to the server's
// files come after the registration, so the catalogue goes on describing the old bytes. The cache
// is judged by the listing of its folder, by IsCached and by the DownloadSize that remains, and
// these have to agree.
class RemoteContentDownloadTest : public RemoteContentTest {
protected:
    // "Forest": a 1000-byte scene file and a 500-byte prefab.
    void AddForest() {
        AddRemote("Forest", {{"Forest/Forest.scene.json", std::string(1000, 'f')},
                             {"Forest/Tree.prefab.json", std::string(500, 't')}});
    }
};

TEST_F(RemoteContentDownloadTest, ReportsDownloadedBytesChunkByChunkAcrossFiles) {
    AddForest();
    settings.bytesPerFrame = 400;
    Initialise();
    ASSERT_EQ(RemoteContent::DownloadSize("Forest"), 1500u);

    auto download = RemoteContent::DownloadDependencies("Forest");
    int completions = 0;
    download->OnCompleted.Subscribe([&](engine::RemoteContentDownload&) { ++completions; });
    EXPECT_EQ(download->TotalBytes(), 1500u);
    EXPECT_EQ(download->DownloadedBytes(), 0u);
    EXPECT_FALSE(download->IsDone());

    std::vector<std::uint64_t> seen;
    // The limit of ten stops the loop if the download never ends; four steps are expected.
    while (!download->IsDone() && seen.size() < 10) {
        Step();
        seen.push_back(download->DownloadedBytes());
    }
    // With 400 bytes a frame, the third frame takes the last 200 bytes of the scene file and the
    // first 200 of the prefab, and the fourth only the 300 that are left.
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{400, 800, 1200, 1500}));
    EXPECT_FALSE(download->Failed());
    EXPECT_FLOAT_EQ(download->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ReadFile(Cached("Forest/Forest.scene.json")), std::string(1000, 'f'));
    // The whole folder is compared, so a temporary file left behind would fail here too.
    EXPECT_EQ(CacheListing(),
              (std::vector<std::string>{"Forest/Forest.scene.json", "Forest/Tree.prefab.json"}));
    EXPECT_TRUE(RemoteContent::IsCached("Forest"));

    int late = 0;
    download->WhenDone([&](engine::RemoteContentDownload& done) { late += done.IsDone() ? 1 : 0; });
    EXPECT_EQ(late, 1) << "a callback added after the end runs at once";
    // Further frames must not fire OnCompleted a second time.
    Step(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(RemoteContentDownloadTest, ProgressIsTheDownloadedShareWhileRunning) {
    AddForest();
    settings.bytesPerFrame = 300;
    Initialise();
    auto download = RemoteContent::DownloadDependencies("Forest");
    Step();
    // 300 of 1500 bytes; the next step makes it 600 of 1500.
    EXPECT_FLOAT_EQ(download->Progress(), 0.2f);
    Step();
    EXPECT_FLOAT_EQ(download->Progress(), 0.4f);
    EXPECT_FALSE(RemoteContent::IsCached("Forest"));
    // The 600 bytes received belong to the unfinished scene file, and a file counts in full until
    // it is complete.
    EXPECT_EQ(RemoteContent::DownloadSize("Forest"), 1500u) << "nothing is complete yet";
}

struct FailureCase {
    const char* name;
    bool unreachable;
    // The status text the request is to fail with; empty for none.
    const char* failWith;
    const char* expectedRequestError;
};

class RemoteContentFailureTest : public RemoteContentDownloadTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteContentFailureTest, FailsInItsFirstFrameWithTheRequestErrorText) {
    const FailureCase& failure = GetParam();
    AddForest();
    // Both settings are in place before Initialise. The catalogue is still usable, as the size of
    // 1500 at the end shows.
    settings.unreachable = failure.unreachable;
    settings.failWith = failure.failWith;
    Initialise();
    auto download = RemoteContent::DownloadDependencies("Forest");
    int completions = 0;
    download->WhenDone([&](engine::RemoteContentDownload&) { ++completions; });
    Step();
    ASSERT_TRUE(download->IsDone());
    EXPECT_TRUE(download->Failed());
    EXPECT_EQ(completions, 1);
    // The result is an optional, so a failure that carries no request error compares unequal and
    // is caught here as well.
    EXPECT_EQ(FindWebRequestError(download->Exception()), failure.expectedRequestError);
    EXPECT_NE(download->ErrorText().find("'Forest'"), std::string::npos) << download->ErrorText();
    EXPECT_EQ(download->DownloadedBytes(), 0u);
    EXPECT_TRUE(CacheListing().empty());
    EXPECT_EQ(RemoteContent::DownloadSize("Forest"), 1500u);
}

// UnreachableWins sets both causes at once and expects the unreachable text, which fixes their
// priority.
INSTANTIATE_TEST_SUITE_P(
    Failures, RemoteContentFailureTest,
    ::testing::Values(FailureCase{"Unreachable", true, "", RemoteContent::UnreachableText},
                      FailureCase{"ServerError", false, "HTTP/1.1 500 Internal Server Error",
                                  "HTTP/1.1 500 Internal Server Error"},
                      FailureCase{"UnreachableWins", true, "HTTP/1.1 503",
                                  RemoteContent::UnreachableText}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteContentDownloadTest, RefusesAFileWhoseDigestDoesNotMatch) {
    AddForest();
    // The catalogue keeps the digest of the old bytes, and with equal sizes only the digest can
    // tell the two apart.
    ChangeOnServer("Forest/Tree.prefab.json", std::string(500, 'x')); // same size, other bytes
    Initialise();
    auto download = RemoteContent::DownloadDependencies("Forest");
    RunToEnd(*download);
    ASSERT_TRUE(download->Failed());
    auto text = FindWebRequestError(download->Exception());
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("SHA-256"), std::string::npos) << *text;
    EXPECT_EQ(CacheListing(), (std::vector<std::string>{"Forest/Forest.scene.json"}))
        << "the refused file is neither kept nor left half-written";
    EXPECT_FALSE(RemoteContent::IsCached("Forest"));
    // Only the prefab's 500 bytes are still missing: the scene file was finished before it and
    // stays usable.
    EXPECT_EQ(RemoteContent::DownloadSize("Forest"), 500u);
}

TEST_F(RemoteContentDownloadTest, RefusesFilesLongerOrShorterThanTheCatalogueSays) {
    AddRemote("Long", {{"Long/Long.scene.json", "0123456789"}});
    AddRemote("Short", {{"Short/Short.scene.json", "0123456789"}});
    // Eleven bytes here and nine below, against the ten in the catalogue.
    ChangeOnServer("Long/Long.scene.json", "0123456789+");
    ChangeOnServer("Short/Short.scene.json", "012345678");
    Initialise();
    for (const char* key : {"Long", "Short"}) {
        auto download = RemoteContent::DownloadDependencies(key);
        RunToEnd(*download);
        EXPECT_TRUE(download->Failed()) << key;
        // Only the presence of a request error is checked; its wording is left open.
        EXPECT_TRUE(FindWebRequestError(download->Exception()).has_value()) << key;
    }
    EXPECT_TRUE(CacheListing().empty());
}

TEST_F(RemoteContentDownloadTest, AFileMissingOnTheServerIsANotFoundError) {
    AddForest();
    // Removed after the registration, so the catalogue still lists the file.
    std::filesystem::remove(settings.serverFolder / "Forest/Tree.prefab.json");
    Initialise();
    auto download = RemoteContent::DownloadDependencies("Forest");
    RunToEnd(*download);
    ASSERT_TRUE(download->Failed());
    EXPECT_EQ(FindWebRequestError(download->Exception()), "HTTP/1.1 404 Not Found");
}

TEST_F(RemoteContentDownloadTest, ACachedKeyHasSizeZeroAndItsDownloadEndsAtTheNextFrame) {
    AddForest();
    Initialise();
    // The returned handle is a temporary that lives to the end of this statement, long enough for
    // the download to finish.
    RunToEnd(*RemoteContent::DownloadDependencies("Forest"));
    ASSERT_TRUE(RemoteContent::IsCached("Forest"));
    EXPECT_EQ(RemoteContent::DownloadSize("Forest"), 0u);

    auto again = RemoteContent::DownloadDependencies("Forest");
    EXPECT_EQ(again->TotalBytes(), 0u);
    // Even with nothing to fetch, the end comes only with a frame, so a caller has time to add its
    // callbacks.
    EXPECT_FALSE(again->IsDone());
    Step();
    EXPECT_TRUE(again->IsDone());
    EXPECT_FALSE(again->Failed());
    // Zero of zero bytes has to count as full progress, so the share cannot come from a plain
    // division.
    EXPECT_FLOAT_EQ(again->Progress(), 1.0f);
}

TEST_F(RemoteContentDownloadTest, AnInterruptedDownloadLeavesNoFileUnderItsOwnName) {
    AddForest();
    settings.bytesPerFrame = 600;
    Initialise();
    auto first = RemoteContent::DownloadDependencies("Forest");
    Step();
    ASSERT_EQ(first->DownloadedBytes(), 600u);
    first.reset(); // abandoned half-way through the scene file
    // One more frame with the handle gone: the scene file still must not appear under its own
    // name.
    Step();
    const std::vector<std::string> listing = CacheListing();
    ASSERT_EQ(listing.size(), 1u);
    EXPECT_NE(listing[0], "Forest/Forest.scene.json") << "only a temporary name";
    EXPECT_FALSE(RemoteContent::IsCached("Forest"));
    // The 600 abandoned bytes do not shorten the next download, which starts again from the full
    // size.
    EXPECT_EQ(RemoteContent::DownloadSize("Forest"), 1500u);

    auto second = RemoteContent::DownloadDependencies("Forest");
    RunToEnd(*second);
    ASSERT_FALSE(second->Failed()) << second->ErrorText();
    EXPECT_EQ(second->TotalBytes(), 1500u);
    EXPECT_EQ(ReadFile(Cached("Forest/Forest.scene.json")), std::string(1000, 'f'));
    EXPECT_TRUE(RemoteContent::IsCached("Forest"));
}

TEST_F(RemoteContentDownloadTest, AShortFileUnderItsOwnNameIsDownloadedAgain) {
    AddForest();
    Initialise();
    // 600 of 1000 bytes under the final name, while the prefab below has its full 500. The name
    // alone does not make a file cached, so just the scene file is fetched again.
    temp.Write("data/remote-cache/Forest/Forest.scene.json", std::string(600, 'f'));
    temp.Write("data/remote-cache/Forest/Tree.prefab.json", std::string(500, 't'));
    EXPECT_FALSE(RemoteContent::IsCached("Forest"));
    EXPECT_EQ(RemoteContent::DownloadSize("Forest"), 1000u);

    auto download = RemoteContent::DownloadDependencies("Forest");
    EXPECT_EQ(download->TotalBytes(), 1000u);
    RunToEnd(*download);
    ASSERT_FALSE(download->Failed()) << download->ErrorText();
    EXPECT_EQ(ReadFile(Cached("Forest/Forest.scene.json")), std::string(1000, 'f'));
    EXPECT_EQ(CacheListing(),
              (std::vector<std::string>{"Forest/Forest.scene.json", "Forest/Tree.prefab.json"}));
}

TEST_F(RemoteContentDownloadTest, KeysOutsideTheCatalogueHaveNothingToDownload) {
    AddForest();
    Initialise();
    EXPECT_EQ(RemoteContent::DownloadSize("Main"), 0u);
    auto download = RemoteContent::DownloadDependencies("Main");
    // The call itself returns a download as usual, and the unknown key shows as its failure after
    // one frame.
    Step();
    ASSERT_TRUE(download->Failed());
    EXPECT_EQ(FindWebRequestError(download->Exception()), std::nullopt) << "not a network failure";
    EXPECT_NE(download->ErrorText().find("no such key"), std::string::npos);
}

TEST_F(RemoteContentDownloadTest, WithoutACacheFolderADownloadFailsAndNothingIsCached) {
    AddForest();
    // The key and the server's files are valid, so the missing folder is the only reason to fail.
    settings.cacheFolder.clear();
    Initialise();
    EXPECT_FALSE(RemoteContent::IsCached("Forest"));
    auto download = RemoteContent::DownloadDependencies("Forest");
    Step();
    ASSERT_TRUE(download->Failed());
    EXPECT_NE(download->ErrorText().find("no cache folder"), std::string::npos);
}

} // namespace
} // namespace content_tests
