// The remote-content catalogue: its checks on outside input, its digests and its initialisation.

#include "tests/engine/content/RemoteContentFixture.h"

#include "engine/core/Log.h"
#include "tests/support/HostileJson.h"

#include <gtest/gtest.h>

namespace content_tests {
namespace {

using engine::RemoteCatalogue;
using engine::RemoteCatalogueError;
using engine::RemoteContent;

// Checks the remote catalogue both as bare text and through RemoteContent. The parser tests build
// JSON, hand it to RemoteCatalogue::Parse and read the refusal through RefusalOf, without any
// file. The initialisation tests put a catalogue on disk, then call Configure, InitializeCatalogue
// and Step in this order, since the result shows only in the next frame. RemoteContent is used
// through static calls, so the test that runs several catalogues calls Reset between them. Digest
// has the right form, 64 hexadecimal digits, but is not computed from any content.
const std::string Digest(64, 'a');

// `scene` and `filePath` are separate so that a case can make them disagree. The arguments go into
// the JSON unescaped, so they must not hold quotes or backslashes.
std::string OneScene(const std::string& scene, const std::string& filePath,
                     const std::string& digest = Digest, const std::string& key = "Forest") {
    return R"({ "scenes": [ { "key": ")" + key + R"(", "scene": ")" + scene +
           R"(", "files": [ { "path": ")" + filePath + R"(", "size": 4, "sha256": ")" + digest +
           R"(" } ] } ] })";
}

// Turns a refusal into its text and gives an empty text when the catalogue is accepted. The
// callers look for a message in the result, so an accepted catalogue fails their checks.
// Exceptions of another type pass through and fail the test.
std::string RefusalOf(const std::string& text) {
    try {
        RemoteCatalogue::Parse(text, "catalog.json");
    } catch (const RemoteCatalogueError& e) {
        return e.what();
    }
    return "";
}

TEST(RemoteContentPathTest, AcceptsOnlyPlainRelativePaths) {
    struct Case {
        const char* path;
        bool safe;
    };
    // The shape alone decides. "a/.." is refused though it would not leave the starting folder,
    // and backslashes and a drive letter are refused whatever the platform.
    const Case cases[] = {
        {"Forest/Forest.scene.json", true},
        {"a.json", true},
        {"a/b/c.json", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"a/../../b", false},
        {"a/..", false},
        {"./a", false},
        {"a//b", false},
        {"a/", false},
        {"a\\..\\b", false},
        {"C:/Windows", false},
        {"..", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::IsSafeRemotePath(c.path), c.safe) << c.path;
    }
}

TEST(RemoteContentCatalogueTest, RefusesBrokenEntriesWhole) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // One digest is hexadecimal but short and one has 64 characters that are no hexadecimal
    // digits, so length and digits are tested apart. The deeply nested entry also lacks its files,
    // yet the nesting is what has to be reported: the limits on the JSON come before the checks on
    // entries.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"({ "scenes": [ { "key": "A", "scene": "a.json", "files": [
            { "path": "a.json", "size": )" +
             std::string(test_support::HugeNumber) + R"(, "sha256": ")" + Digest + R"(" } ] } ] })",
         "beyond the range of a double"},
        {R"({ "scenes": [ { "key": "A", "deep": )" + test_support::DeepArrays() +
             R"(, "scene": "a.json" } ] })",
         "nested deeper"},
        {R"({ "files": [] })", "\"scenes\" array"},
        {OneScene("/abs.json", "/abs.json"), "'/abs.json' is not a relative path"},
        {OneScene("../up.json", "../up.json"), "'../up.json' is not a relative path"},
        {OneScene("a/../../b.json", "a/../../b.json"), "is not a relative path"},
        {OneScene("a.json", "a.json", "12ab"), "64 hexadecimal digits"},
        {OneScene("a.json", "a.json", std::string(64, 'g')), "64 hexadecimal digits"},
        {OneScene("other.json", "a.json"), "'other.json' is not among its files"},
        {OneScene("a.json", "a.json", Digest, ""), "empty or repeated"},
        {R"({ "scenes": [ { "key": "A", "scene": "a.json", "files": [
            { "path": "a.json", "size": -4, "sha256": ")" +
             Digest + R"(" } ] } ] })",
         "unsigned \"size\""},
    };
    for (const Case& c : cases) {
        const std::string refusal = RefusalOf(c.text);
        EXPECT_NE(refusal.find(c.expected), std::string::npos)
            << "catalogue " << c.text << "\nrefused with: " << refusal;
        // rfind with position 0 can match only at the very start, so the message has to begin with
        // the name given to Parse.
        EXPECT_EQ(refusal.rfind("catalog.json: ", 0), 0u) << refusal;
    }
}

TEST(RemoteContentCatalogueTest, RefusesARepeatedKey) {
    // Valid on its own, so the repetition is the only thing to refuse when it is listed twice.
    const std::string entry = R"({ "key": "A", "scene": "a.json", "files": [ { "path": "a.json",
        "size": 1, "sha256": ")" +
                              Digest + R"(" } ] })";
    EXPECT_NE(RefusalOf(R"({ "scenes": [ )" + entry + ", " + entry + " ] }").find("scene 'A'"),
              std::string::npos);
}

TEST(RemoteContentCatalogueTest, KeepsEntriesInOrderWithLowerCaseDigests) {
    const std::string upper(64, 'B');
    auto catalogue = RemoteCatalogue::Parse(OneScene("s/a.json", "s/a.json", upper), "c");
    ASSERT_EQ(catalogue.Entries().size(), 1u);
    const engine::RemoteEntry* entry = catalogue.Find("Forest");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->scenePath, "s/a.json");
    // at() throws on an empty list, so a lost file fails the test instead of reading past the end.
    EXPECT_EQ(entry->files.at(0).size, 4u);
    // The 64 capital B come back as small b, the case in which Sha256OfText also writes its
    // digests.
    EXPECT_EQ(entry->files.at(0).sha256, std::string(64, 'b'));
    EXPECT_EQ(catalogue.Find("Desert"), nullptr);
}

TEST(RemoteContentDigestTest, MatchesKnownSha256Values) {
    EXPECT_EQ(engine::Sha256OfText(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(engine::Sha256OfText("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // An unreadable file gives an empty text, which differs from the digest of empty content
    // above, so the two cannot be mixed up.
    EXPECT_EQ(engine::Sha256OfFile("/no/such/file"), "");
}

class RemoteCatalogueInitTest : public RemoteContentTest {};

TEST_F(RemoteCatalogueInitTest, IsDoneFromTheNextFrameAndThenReady) {
    AddRemote("Forest", {{"Forest/Forest.scene.json", "{}"}});
    // The steps are written out here so that the state between InitializeCatalogue and the first
    // Step can be checked.
    temp.Write("remote/catalog.json", catalogue.dump());
    RemoteContent::Configure(settings);
    auto operation = RemoteContent::InitializeCatalogue();
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FALSE(RemoteContent::IsCatalogueReady());
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Failed());
    EXPECT_TRUE(RemoteContent::IsCatalogueReady());
    // The two bytes are the content "{}".
    EXPECT_EQ(RemoteContent::DownloadSize("Forest"), 2u);
}

TEST_F(RemoteCatalogueInitTest, AMissingOrBrokenCatalogueEndsTheSameWayButFailed) {
    // The reason is logged once, when the catalogue is read: later a refused key only shows up
    // as a scene the loader does not know.
    const std::string entry = R"({ "key": "A", "scene": "a.json", "files": [ { "path": "a.json",
        "size": 1, "sha256": ")" +
                              Digest + R"(" } ] })";
    const struct {
        const char* name;
        std::string text; // empty for no catalogue file at all
        std::string reason;
    } cases[] = {
        {"Missing", "", "cannot be read"},
        {"EntryWithoutFiles", R"({ "scenes": [ { "key": "A" } ] })", "each scene needs"},
        {"PathGoingUp", OneScene("../up.json", "../up.json"),
         "'../up.json' is not a relative path"},
        {"AbsolutePath", OneScene("/abs.json", "/abs.json"), "'/abs.json' is not a relative path"},
        {"SceneNotAmongFiles", OneScene("other.json", "a.json"), "is not among its files"},
        {"RepeatedKey", R"({ "scenes": [ )" + entry + ", " + entry + " ] }", "empty or repeated"},
        {"NumberPastDoubleRange",
         std::string(R"({ "scenes": [], "version": )") + test_support::HugeNumber + " }",
         "beyond the range of a double"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the static state of the previous case. The old catalogue file goes too, because
        // the case without text depends on finding none, wherever it stands in the table.
        RemoteContent::Reset();
        std::filesystem::remove(settings.catalogueFile);
        if (!c.text.empty()) {
            temp.Write("remote/catalog.json", c.text);
        }
        RemoteContent::Configure(settings);
        // A new capture for each case, so the single error expected below is counted per case.
        engine::LogCapture log;
        std::shared_ptr<engine::CatalogueOperation> operation;
        // A broken catalogue must not throw at the caller. The operation carries the failure, and
        // it is declared outside the macro to be readable afterwards.
        ASSERT_NO_THROW(operation = RemoteContent::InitializeCatalogue());
        Step();
        EXPECT_TRUE(operation->IsDone());
        EXPECT_TRUE(operation->Failed());
        EXPECT_NE(operation->Error().find("catalog.json"), std::string::npos) << operation->Error();
        EXPECT_NE(operation->Error().find(c.reason), std::string::npos) << operation->Error();
        EXPECT_FALSE(RemoteContent::IsCatalogueReady());
        EXPECT_EQ(RemoteContent::Catalogue(), nullptr);
        const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(operation->Error()), std::string::npos) << errors[0];

        // Start-up reads it again: the same refusal is not repeated.
        auto again = RemoteContent::InitializeCatalogue();
        Step();
        EXPECT_TRUE(again->Failed());
        EXPECT_EQ(again->Error(), operation->Error());
        // Still one after two readings, as this capture has been listening since before the first.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
}

TEST_F(RemoteCatalogueInitTest, ContentHashesAre128BitTextsThatFollowTheFiles) {
    AddRemote("Forest", {{"Forest/Forest.scene.json", "{ }"}});
    AddRemote("Desert", {{"Desert/Desert.scene.json", "{  }"}});
    Initialise();
    const std::string forest = RemoteContent::ContentHash("Forest");
    // 32 hexadecimal digits of 4 bits each make 128 bits.
    EXPECT_EQ(forest.size(), 32u);
    EXPECT_EQ(forest.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(forest, RemoteContent::ContentHash("Desert"));
    // With a single file the hash is the digest of that file's digest text, cut to its first 32
    // digits.
    EXPECT_EQ(forest, engine::Sha256OfText(engine::Sha256OfText("{ }")).substr(0, 32));
    EXPECT_EQ(RemoteContent::ContentHash("Main"), "");
}

} // namespace
} // namespace content_tests
