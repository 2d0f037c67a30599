// `drifters prefs`: each command against a store in a temporary data folder, what it prints, its
// exit code, and that what it wrote is in the store afterwards.

#include "tests/app/AppTestSupport.h"

#include "app/PrefsCommand.h"
#include "app/Runner.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sstream>

namespace app_tests {
namespace {

using engine::PreferenceStore;

class PrefsCommandTest : public ::testing::Test {
protected:
    // RunPrefsCommand with "prefs --data <temp>" followed by `arguments`.
    MainResult Prefs(const std::vector<std::string>& arguments) const {
        std::vector<std::string> all = {"prefs", "--data", folder.Path().string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return Call(all);
    }
    static MainResult Call(const std::vector<std::string>& all) {
        std::vector<const char*> argv;
        for (const std::string& argument : all) {
            argv.push_back(argument.c_str());
        }
        std::ostringstream out;
        std::ostringstream errors;
        MainResult result;
        result.code = drifters::RunPrefsCommand(static_cast<int>(argv.size()), argv.data(),
                                                "/nonexistent/default", out, errors);
        result.out = out.str();
        result.errors = errors.str();
        return result;
    }
    std::unique_ptr<PreferenceStore> Store() const { return PreferenceStore::Open(folder.Path()); }

    TempFolder folder;
};

struct SetCase {
    std::string name;
    std::vector<std::string> typeArguments;
    std::string value;
    std::string typeName;
    std::string text; // as get prints it and list shows it
};

void PrintTo(const SetCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsSetTest : public PrefsCommandTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(PrefsSetTest, SetsWithTheTypeThenGetAndListShowIt) {
    const SetCase& c = GetParam();
    std::vector<std::string> arguments = {"set", "the key", c.value};
    arguments.insert(arguments.end(), c.typeArguments.begin(), c.typeArguments.end());

    MainResult set = Prefs(arguments);
    ASSERT_EQ(set.code, drifters::ExitOk) << set.errors;
    EXPECT_EQ(set.out + set.errors, "");

    MainResult get = Prefs({"get", "the key"});
    EXPECT_EQ(get.code, drifters::ExitOk);
    EXPECT_EQ(get.out, c.text + "\n");
    MainResult list = Prefs({"list"});
    EXPECT_EQ(list.code, drifters::ExitOk);
    EXPECT_EQ(list.out, "the key\t" + c.typeName + "\t" + c.text + "\n");

    // Stored typed, not as text that happens to look like a number.
    auto entry = Store()->Lookup("the key");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->text, c.text);
    const std::map<std::string, PreferenceStore::ValueType> types = {
        {"string", PreferenceStore::ValueType::String},
        {"int", PreferenceStore::ValueType::Int},
        {"float", PreferenceStore::ValueType::Float}};
    EXPECT_EQ(entry->type, types.at(c.typeName));
}

INSTANTIATE_TEST_SUITE_P(
    Types, PrefsSetTest,
    ::testing::Values(SetCase{"StringByDefault", {}, "12", "string", "12"},
                      SetCase{
                          "String", {"--type", "string"}, "hello there", "string", "hello there"},
                      SetCase{"Int", {"--type", "int"}, "2147483647", "int", "2147483647"},
                      SetCase{"NegativeInt", {"--type", "int"}, "-42", "int", "-42"},
                      SetCase{"Float", {"--type", "float"}, "0.8", "float", "0.8"},
                      SetCase{"FloatShortened", {"--type", "float"}, "1.50000", "float", "1.5"},
                      SetCase{"FloatExponent", {"--type", "float"}, "2e-3", "float", "0.002"}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return info.param.name; });

TEST_F(PrefsCommandTest, GetOfAMissingKeyExitsOneWithALine) {
    ASSERT_EQ(Prefs({"set", "present", "x"}).code, drifters::ExitOk);

    MainResult result = Prefs({"get", "absent"});

    EXPECT_EQ(result.code, drifters::ExitMissingKey);
    EXPECT_EQ(result.out, "");
    ASSERT_EQ(Lines(result.errors).size(), 1u) << result.errors;
    EXPECT_NE(result.errors.find("'absent'"), std::string::npos) << result.errors;
}

TEST_F(PrefsCommandTest, DeleteAndClearRemoveFromTheStore) {
    ASSERT_EQ(Prefs({"set", "a", "1", "--type", "int"}).code, drifters::ExitOk);
    ASSERT_EQ(Prefs({"set", "b", "two"}).code, drifters::ExitOk);
    ASSERT_EQ(Prefs({"set", "c", "3"}).code, drifters::ExitOk);

    EXPECT_EQ(Prefs({"delete", "b"}).code, drifters::ExitOk);
    EXPECT_EQ(Prefs({"delete", "never there"}).code, drifters::ExitOk);
    EXPECT_EQ(Prefs({"list"}).out, "a\tint\t1\nc\tstring\t3\n");
    EXPECT_FALSE(Store()->HasKey("b"));

    MainResult clear = Prefs({"clear"});
    EXPECT_EQ(clear.code, drifters::ExitOk);
    EXPECT_EQ(clear.out + clear.errors, "");
    // --data may also follow the command.
    MainResult list = Call({"prefs", "list", "--data", folder.Path().string()});
    EXPECT_EQ(list.code, drifters::ExitOk);
    EXPECT_EQ(list.out, "");
    EXPECT_TRUE(Store()->List().empty());
}

TEST_F(PrefsCommandTest, ATabOrNewlineInAValueListsOnOneLineButGetsRaw) {
    ASSERT_EQ(Prefs({"set", "notes", "a\tb\nc\\d"}).code, drifters::ExitOk);
    ASSERT_EQ(Prefs({"set", "z", "last"}).code, drifters::ExitOk);

    MainResult list = Prefs({"list"});

    EXPECT_EQ(Lines(list.out),
              (std::vector<std::string>{"notes\tstring\ta\\tb\\nc\\\\d", "z\tstring\tlast"}));
    EXPECT_EQ(Prefs({"get", "notes"}).out, "a\tb\nc\\d\n");
}

struct RefusalCase {
    std::string name;
    std::vector<std::string> arguments; // after prefs --data <temp>
    std::string mention;                // in the one error line
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsRefusalTest : public PrefsCommandTest,
                         public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PrefsRefusalTest, ExitsTwoWithOneLineAndWritesNothing) {
    const RefusalCase& c = GetParam();

    MainResult result = Prefs(c.arguments);

    EXPECT_EQ(result.code, drifters::ExitUsage);
    EXPECT_EQ(result.out, "");
    ASSERT_EQ(Lines(result.errors).size(), 1u) << result.errors;
    EXPECT_NE(result.errors.find(c.mention), std::string::npos) << result.errors;
    EXPECT_TRUE(Store()->List().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PrefsRefusalTest,
    ::testing::Values(
        RefusalCase{"NotAnInt", {"set", "k", "abc", "--type", "int"}, "'abc'"},
        RefusalCase{"FractionAsInt", {"set", "k", "1.5", "--type", "int"}, "'1.5'"},
        RefusalCase{"IntOutOfRange", {"set", "k", "2147483648", "--type", "int"}, "2147483648"},
        RefusalCase{"IntWithTrailingText", {"set", "k", "12px", "--type", "int"}, "'12px'"},
        RefusalCase{"NotAFloat", {"set", "k", "fast", "--type", "float"}, "'fast'"},
        RefusalCase{"FloatOutOfRange", {"set", "k", "1e39", "--type", "float"}, "'1e39'"},
        RefusalCase{"UnknownType", {"set", "k", "1", "--type", "bool"}, "bool"},
        RefusalCase{"SetWithoutValue", {"set", "k"}, "VALUE"},
        RefusalCase{"GetWithoutKey", {"get"}, "KEY"}, RefusalCase{"NoCommand", {}, "subcommand"},
        RefusalCase{"UnknownCommand", {"frobnicate"}, "frobnicate"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(PrefsCommandTest, HelpPrintsTheCommandsAndExitsZero) {
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{"prefs", "--help"}, {"list", "get", "set", "delete", "clear", "--data", "\\t", "\\n"}},
        {{"prefs", "set", "--help"}, {"KEY", "VALUE", "--type", "int", "float"}},
        {{"prefs", "-h"}, {"list"}},
    };
    for (const auto& [arguments, mentions] : cases) {
        MainResult result = Call(arguments);
        EXPECT_EQ(result.code, drifters::ExitOk) << arguments.back();
        EXPECT_EQ(result.errors, "");
        for (const std::string& mention : mentions) {
            EXPECT_NE(result.out.find(mention), std::string::npos)
                << "'" << mention << "' is not in:\n"
                << result.out;
        }
    }
    // Help neither opens nor makes the default store.
    EXPECT_FALSE(std::filesystem::exists("/nonexistent/default"));
}

TEST_F(PrefsCommandTest, AnUnreadableStoreIsReportedOnErrorsAndTheCommandGoesOn) {
    folder.Write(std::string(PreferenceStore::FileName), "certainly not SQLite");

    MainResult result = Prefs({"set", "k", "v"});

    EXPECT_EQ(result.code, drifters::ExitOk);
    ASSERT_EQ(Lines(result.errors).size(), 1u) << result.errors;
    EXPECT_NE(result.errors.find("broken-1"), std::string::npos) << result.errors;
    EXPECT_EQ(Store()->GetString("k"), "v");
}

TEST_F(PrefsCommandTest, IsReachedFromTheDriftersCommandLine) {
    MainResult set =
        CallMain({"prefs", "--data", folder.Path().string(), "set", "k", "7", "--type", "int"});
    ASSERT_EQ(set.code, drifters::ExitOk) << set.errors;

    EXPECT_EQ(Store()->GetInt("k"), 7);
}

} // namespace
} // namespace app_tests
