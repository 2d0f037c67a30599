// The runner's --sdk settings file and the content's app key file: what they set, and the one-line
// error each kind of broken file gives.

#include "sdk/SdkSettings.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/support/HostileJson.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace sdk_tests {
namespace {

using test_support::TempFolder;

// ---- the --sdk settings file ----

struct ValidCase {
    std::string name;
    std::string text;
    sdk::SdkSettings expected;
};

sdk::SdkSettings With(std::optional<double> delay, ZellKitNetwork network, long long timestamp) {
    sdk::SdkSettings settings;
    settings.initDelaySeconds = delay;
    settings.network = network;
    settings.serverTimestamp = timestamp;
    return settings;
}

TEST(SdkSettingsFileTest, ReadsEachMemberAndKeepsDefaultsForTheRest) {
    const sdk::SdkSettings defaults;
    const std::vector<ValidCase> table = {
        {"Empty", "{}", defaults},
        {"Delay", R"({ "initDelaySeconds": 0.5 })",
         With(0.5, defaults.network, defaults.serverTimestamp)},
        {"IntegerDelay", R"({ "initDelaySeconds": 3 })",
         With(3.0, defaults.network, defaults.serverTimestamp)},
        {"NeverDelay", R"({ "initDelaySeconds": -1 })",
         With(-1.0, defaults.network, defaults.serverTimestamp)},
        {"ZeroDelay", R"({ "initDelaySeconds": 0 })",
         With(0.0, defaults.network, defaults.serverTimestamp)},
        {"NoNetwork", R"({ "network": "none" })",
         With(std::nullopt, ZellKitNetwork::None, defaults.serverTimestamp)},
        {"MobileNetwork", R"({ "network": "mobile" })",
         With(std::nullopt, ZellKitNetwork::Mobile, defaults.serverTimestamp)},
        {"LocalNetwork", R"({ "network": "local" })",
         With(std::nullopt, ZellKitNetwork::Local, defaults.serverTimestamp)},
        {"Timestamp", R"({ "serverTimestamp": 1700000123 })",
         With(std::nullopt, defaults.network, 1700000123)},
        {"Everything",
         R"({ "serverTimestamp": 42, "network": "mobile", "initDelaySeconds": 1.25 })",
         With(1.25, ZellKitNetwork::Mobile, 42)},
    };
    TempFolder temp;
    for (const ValidCase& c : table) {
        SCOPED_TRACE(c.name);
        temp.Write(c.name + ".json", c.text);
        sdk::SdkSettings read = sdk::ReadSdkSettings(temp.Path() / (c.name + ".json"));
        EXPECT_EQ(read.initDelaySeconds, c.expected.initDelaySeconds);
        EXPECT_EQ(read.network, c.expected.network);
        EXPECT_EQ(read.serverTimestamp, c.expected.serverTimestamp);
        // The file cannot set these; they stay at their defaults.
        EXPECT_EQ(read.language, defaults.language);
        EXPECT_EQ(read.freeMemory, defaults.freeMemory);
    }
}

struct RefusalCase {
    std::string name;
    std::string text;
    std::vector<std::string> mentions;
};

TEST(SdkSettingsFileTest, RefusesABrokenFileWithOneLineNamingFileAndProblem) {
    const std::vector<RefusalCase> table = {
        {"Empty", "", {"not valid JSON"}},
        {"UnquotedName", "{ initDelaySeconds: 1 }", {"not valid JSON", "line 1"}},
        {"ErrorOnThirdLine",
         "{\n  \"network\": \"none\",\n  oops\n}",
         {"not valid JSON", "line 3"}},
        {"TrailingComma", R"({ "network": "none", })", {"not valid JSON"}},
        {"NumberPastDoubleRange",
         std::string("{\n  \"initDelaySeconds\": ") + test_support::HugeNumber + "\n}",
         {"not valid JSON", "line 2", "beyond the range of a double"}},
        {"NestedTooDeep",
         R"({ "remoteSettings": { "AudioData": )" + test_support::DeepArrays() +
             R"(, "IsMapEnabled": 1 } })",
         {"not valid JSON", "nested deeper"}},
        {"Array", R"([ { "network": "none" } ])", {"object", "an array"}},
        {"Number", "0.5", {"object", "a number"}},
        {"DelayAsString",
         R"({ "initDelaySeconds": "0.5" })",
         {"\"initDelaySeconds\"", "a number", "a string"}},
        {"DelayAsBoolean",
         R"({ "initDelaySeconds": true })",
         {"\"initDelaySeconds\"", "a boolean"}},
        {"DelayNull", R"({ "initDelaySeconds": null })", {"\"initDelaySeconds\"", "null"}},
        {"NetworkAsNumber", R"({ "network": 2 })", {"\"network\"", "a string", "an integer"}},
        {"UnknownNetworkWord", R"({ "network": "wifi" })", {"\"network\"", "\"wifi\"", "mobile"}},
        {"NetworkWordsAreLowercase", R"({ "network": "Local" })", {"\"network\"", "\"Local\""}},
        // The word is quoted in the error; its line break must not split the error line.
        {"NetworkWordWithLineBreak", R"({ "network": "lo\ncal" })", {"\"network\"", "\"lo cal\""}},
        {"TimestampWithFraction",
         R"({ "serverTimestamp": 1700000000.5 })",
         {"\"serverTimestamp\"", "an integer", "a number"}},
        {"TimestampAsString",
         R"({ "serverTimestamp": "1700000000" })",
         {"\"serverTimestamp\"", "a string"}},
        // A misspelt member must not leave its setting at the default unseen.
        {"MisspeltMember",
         R"({ "network": "none", "initDelaySecond": 2 })",
         {"unknown member \"initDelaySecond\"", "\"initDelaySeconds\""}},
        {"MemberOfNoSetting", R"({ "banner": { "height": 50 } })", {"unknown member \"banner\""}},
        {"TimestampTooLarge",
         R"({ "serverTimestamp": 18446744073709551615 })",
         {"\"serverTimestamp\"", "out of range"}},
        {"ContentServerNotAnObject",
         R"({ "contentServer": true })",
         {"\"contentServer\"", "an object"}},
        {"ContentServerMisspelt",
         R"({ "contentServer": { "unreachible": true } })",
         {"\"contentServer\"", "unknown member \"unreachible\"", "\"unreachable\""}},
        {"ContentServerUnreachableAsText",
         R"({ "contentServer": { "unreachable": "yes" } })",
         {"\"contentServer\".\"unreachable\"", "a boolean"}},
        {"ContentServerNoBytesPerFrame",
         R"({ "contentServer": { "bytesPerFrame": 0 } })",
         {"\"contentServer\".\"bytesPerFrame\"", "at least 1"}},
        {"ContentServerFractionOfABytePerFrame",
         R"({ "contentServer": { "bytesPerFrame": 2.5 } })",
         {"\"contentServer\".\"bytesPerFrame\"", "a number"}},
    };
    TempFolder temp;
    for (const RefusalCase& c : table) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = temp.Path() / (c.name + ".json");
        temp.Write(c.name + ".json", c.text);
        ExpectOneLineNaming(ErrorOf([&] { sdk::ReadSdkSettings(file); }), file, c.mentions);
    }
}

TEST(SdkSettingsFileTest, ReadsWhatTheContentServerDoes) {
    TempFolder temp;
    temp.Write("server.json",
               R"({ "contentServer": { "unreachable": true, "failWith": "HTTP/1.1 404 Not Found",
                                       "bytesPerFrame": 4096 } })");
    const sdk::SdkSettings read = sdk::ReadSdkSettings(temp.Path() / "server.json");
    EXPECT_TRUE(read.contentServer.unreachable);
    EXPECT_EQ(read.contentServer.failWith, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(read.contentServer.bytesPerFrame, 4096u);

    temp.Write("plain.json", R"({ "network": "none" })");
    const sdk::SdkSettings plain = sdk::ReadSdkSettings(temp.Path() / "plain.json");
    EXPECT_FALSE(plain.contentServer.unreachable) << "a server that answers unless told otherwise";
    EXPECT_EQ(plain.contentServer.failWith, "");
    EXPECT_FALSE(plain.contentServer.bytesPerFrame);
}

TEST(SdkSettingsFileTest, RefusesAMissingFileOrAFolder) {
    TempFolder temp;
    const std::filesystem::path missing = temp.Path() / "nowhere" / "sdk.json";
    ExpectOneLineNaming(ErrorOf([&] { sdk::ReadSdkSettings(missing); }), missing, {"missing"});
    const std::filesystem::path folder = temp.Path() / "folder.json";
    std::filesystem::create_directories(folder);
    ExpectOneLineNaming(ErrorOf([&] { sdk::ReadSdkSettings(folder); }), folder,
                        {"not a regular file"});
}

// ---- the content's app key ----

class SdkAppKeyFileTest : public ::testing::Test {
protected:
    std::filesystem::path Content() const { return temp.Path() / "content"; }
    std::filesystem::path AppFile() const { return Content() / "settings" / "app.json"; }
    void WriteApp(const std::string& text) const { temp.Write("content/settings/app.json", text); }

    TempFolder temp;
};

TEST_F(SdkAppKeyFileTest, ReadsTheKeyAsWrittenWithoutCheckingItsFormat) {
    // The format is ZellKit::Start's to report; reading only hands the setting over.
    for (const std::string key : {"qmwneby", "NOT-A-KEY", ""}) {
        SCOPED_TRACE(key);
        WriteApp(R"({ "store": "test", "appKey": ")" + key + R"(" })");
        EXPECT_EQ(sdk::ReadAppKey(Content()), key);
    }
}

TEST_F(SdkAppKeyFileTest, RefusesABrokenFileWithoutQuotingTheKey) {
    // Each text holds something that looks like a key, which no error may repeat.
    const std::string secret = "hsecret";
    const std::vector<RefusalCase> table = {
        {"Unterminated", R"({ "appKey": ")" + secret + "\"", {"not valid JSON"}},
        {"Array", R"([ ")" + secret + R"(" ])", {"object", "an array"}},
        {"NoAppKey", R"({ "appkey": ")" + secret + R"(" })", {"\"appKey\"", "missing"}},
        {"KeyAsArray",
         R"({ "appKey": [ ")" + secret + R"(" ] })",
         {"\"appKey\"", "a string", "an array"}},
        {"KeyAsNumber", R"({ "appKey": 8675309 })", {"\"appKey\"", "an integer"}},
    };
    for (const RefusalCase& c : table) {
        SCOPED_TRACE(c.name);
        WriteApp(c.text);
        const std::string error = ErrorOf([&] { sdk::ReadAppKey(Content()); });
        ExpectOneLineNaming(error, AppFile(), c.mentions);
        EXPECT_EQ(error.find(secret), std::string::npos) << error;
        EXPECT_EQ(error.find("8675309"), std::string::npos) << error;
    }
}

TEST_F(SdkAppKeyFileTest, RefusesAMissingFile) {
    std::filesystem::create_directories(Content());
    ExpectOneLineNaming(ErrorOf([&] { sdk::ReadAppKey(Content()); }), AppFile(), {"missing"});
}

} // namespace
} // namespace sdk_tests
