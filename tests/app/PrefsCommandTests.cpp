// `drifters prefs`: each command against a store in a temporary data folder, what it prints, its
// exit code, and that what it wrote is in the store afterwards.

#include "tests/app/AppTestSupport.h"

#include "app/PrefsCommand.h"
#include "app/Runner.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace app_tests {
namespace {

using engine::PreferenceStore;
using test_support::FolderSnapshot;

// Runs `sql` on a file of its own connection (creating it), for stores the game did not write.
void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        // sqlite3_open can hand back a handle even when it fails, so the handle is closed on this
        // path too; sqlite3_close accepts null.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    char* message = nullptr;
    // One call runs the whole semicolon-separated list and stops at the first statement that
    // fails.
    int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // SQLite allocates the message and leaves it null on success. It is copied here because
    // sqlite3_free below releases it, while the exception still needs the text.
    std::string text = message != nullptr ? message : "";
    sqlite3_free(message);
    // Closed before the throw, so a failing statement leaks no connection and the command under
    // test later meets a file that nobody else holds open.
    sqlite3_close(db);
    if (code != SQLITE_OK) {
        throw std::runtime_error(sql + ": " + text);
    }
}

// Our header and table, as the store writes them.
std::string OurStoreSql() {
    // The header numbers come from PreferenceStore and follow it, but the table is spelled out
    // here and has to be kept equal to the store's own by hand. The text ends in a semicolon so
    // that callers can append further statements, such as rows or another user_version.
    return "PRAGMA application_id=" + std::to_string(PreferenceStore::FileApplicationId) +
           "; PRAGMA user_version=" + std::to_string(PreferenceStore::SchemaVersion) +
           "; CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
           "value TEXT NOT NULL);";
}

// Runs the command inside the test process and captures its two streams and exit code. googletest
// builds a new fixture for each test, so each starts with its own folder, and what one Prefs call
// leaves for the next passes through the store in that folder.
class PrefsCommandTest : public ::testing::Test {
protected:
    // RunPrefsCommand with "prefs --data <temp>" followed by `arguments`.
    MainResult Prefs(const std::vector<std::string>& arguments) const {
        // --data goes before the subcommand: Prefs({"list"}) becomes prefs --data <temp> list.
        // Tests that want another order or no --data use Call.
        std::vector<std::string> all = {"prefs", "--data", folder.Path().string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return Call(all);
    }
    // Takes the complete argument list, program word included. The argv pointers borrow from the
    // strings in `all`, which must stay unchanged until the command returns.
    static MainResult Call(const std::vector<std::string>& all) {
        std::vector<const char*> argv;
        for (const std::string& argument : all) {
            argv.push_back(argument.c_str());
        }
        std::ostringstream out;
        std::ostringstream errors;
        MainResult result;
        // The default data folder is a path that should not exist, so a command that fell back to
        // it instead of using --data would not find the test's entries.
        result.code = drifters::RunPrefsCommand(static_cast<int>(argv.size()), argv.data(),
                                                "/nonexistent/default", out, errors);
        result.out = out.str();
        result.errors = errors.str();
        return result;
    }
    // Opens the store afresh on each call, so checks see what reached the disk and not what a
    // command printed. Used as a temporary, the store is destroyed at the end of the statement,
    // before the next command opens the same folder.
    std::unique_ptr<PreferenceStore> Store() const { return PreferenceStore::Open(folder.Path()); }

    TempFolder folder;
};

// One value to set and how it must come back. `text` differs from `value` where a float is
// rewritten: 1.50000 is read back as 1.5.
struct SetCase {
    // Becomes the end of the test's name, so it must be unique within the suite and made of
    // letters, digits or underscores.
    std::string name;
    // Empty means that no --type is passed, which must store a string.
    std::vector<std::string> typeArguments;
    std::string value;
    std::string typeName;
    std::string text; // as get prints it and list shows it
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SetCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const SetCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsSetTest : public PrefsCommandTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(PrefsSetTest, SetsWithTheTypeThenGetAndListShowIt) {
    const SetCase& c = GetParam();
    // The key holds a space to show that it travels as a single argument. The type options follow
    // the value here.
    std::vector<std::string> arguments = {"set", "the key", c.value};
    arguments.insert(arguments.end(), c.typeArguments.begin(), c.typeArguments.end());

    MainResult set = Prefs(arguments);
    ASSERT_EQ(set.code, drifters::ExitOk) << set.errors;
    // A successful set is silent; joining the streams checks both at once.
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
    // A case whose typeName is not in this map makes at() throw, which fails the test instead of
    // passing unnoticed.
    const std::map<std::string, PreferenceStore::ValueType> types = {
        {"string", PreferenceStore::ValueType::String},
        {"int", PreferenceStore::ValueType::Int},
        {"float", PreferenceStore::ValueType::Float}};
    EXPECT_EQ(entry->type, types.at(c.typeName));
}

// 2147483647 is the largest 32-bit int; the refusal cases below try the next number up. "12"
// without a type stays a string although it reads as a number, and 2e-3 comes back in plain
// notation as 0.002.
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
    // Another key is stored first, so the miss is about the key and not about an absent or empty
    // store.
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
    // Deleting a key that is not there succeeds, so the command can be repeated without checking
    // first.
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
    // The stored value is a, tab, b, newline, c, backslash, d. list writes the tab and newline as
    // two-character escapes and doubles the backslash, so a real tab and a typed backslash-t
    // remain distinct.
    ASSERT_EQ(Prefs({"set", "notes", "a\tb\nc\\d"}).code, drifters::ExitOk);
    // With a second entry, an unescaped newline would give three lines where two are expected.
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
    // The folder started empty, so a single entry here would mean that the refused command had
    // written before it checked its arguments.
    EXPECT_TRUE(Store()->List().empty());
}

// The numbers sit at different limits: 2147483648 is one past the largest int, 1e39 fits a double
// but not a float (about 3.4e38), and 1e400 overflows a double as well. In the -infinity case,
// "--" ends the options, so the leading dash is taken as part of the value and the refusal comes
// from the number itself.
INSTANTIATE_TEST_SUITE_P(
    Refusals, PrefsRefusalTest,
    ::testing::Values(
        RefusalCase{"NotAnInt", {"set", "k", "abc", "--type", "int"}, "'abc'"},
        RefusalCase{"FractionAsInt", {"set", "k", "1.5", "--type", "int"}, "'1.5'"},
        RefusalCase{"IntOutOfRange", {"set", "k", "2147483648", "--type", "int"}, "2147483648"},
        RefusalCase{"IntWithTrailingText", {"set", "k", "12px", "--type", "int"}, "'12px'"},
        RefusalCase{"NotAFloat", {"set", "k", "fast", "--type", "float"}, "'fast'"},
        RefusalCase{"FloatOutOfRange", {"set", "k", "1e39", "--type", "float"}, "'1e39'"},
        RefusalCase{
            "FloatOverflow", {"set", "k", "1e400", "--type", "float"}, "'1e400' is out of range"},
        RefusalCase{"IntOverflowSaysOutOfRange",
                    {"set", "k", "99999999999", "--type", "int"},
                    "out of range"},
        RefusalCase{"NotANumberFloat", {"set", "k", "nan", "--type", "float"}, "'nan'"},
        RefusalCase{"InfiniteFloat", {"set", "k", "inf", "--type", "float"}, "'inf'"},
        RefusalCase{"NegativeInfiniteFloat",
                    {"set", "k", "--type", "float", "--", "-infinity"},
                    "'-infinity'"},
        RefusalCase{"EmptyKey", {"set", "", "v"}, "empty"},
        RefusalCase{"UnknownType", {"set", "k", "1", "--type", "bool"}, "bool"},
        RefusalCase{"SetWithoutValue", {"set", "k"}, "VALUE"},
        RefusalCase{"GetWithoutKey", {"get"}, "KEY"}, RefusalCase{"NoCommand", {}, "subcommand"},
        RefusalCase{"UnknownCommand", {"frobnicate"}, "frobnicate"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(PrefsCommandTest, HelpPrintsTheCommandsAndExitsZero) {
    // Each pair holds a full argument list and the words its help must contain. "\\t" and "\\n"
    // are a backslash and a letter, the escapes that list prints. No --data is given, so the
    // default folder is the one at stake.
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
    // Unlike list and get, set moves the bad file out of the way under a name with broken-1, says
    // so in one line, and stores the value in a new store; hence the exit code for success.
    EXPECT_NE(result.errors.find("broken-1"), std::string::npos) << result.errors;
    EXPECT_EQ(Store()->GetString("k"), "v");
}

// The reading commands on a file that is not a store: they say so, exit non-zero and change
// nothing (the file is set aside only by a command that writes, or the game, when it starts).
struct UnreadableStoreCase {
    std::string name;
    std::vector<std::string> command;
    // Puts the file at the path it is given; the test calls it before taking its snapshot.
    std::function<void(const std::filesystem::path& file)> make;
    std::string mention;
};

void PrintTo(const UnreadableStoreCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsReadUnreadableStoreTest : public PrefsCommandTest,
                                     public ::testing::WithParamInterface<UnreadableStoreCase> {};

TEST_P(PrefsReadUnreadableStoreTest, SaysSoExitsTwoAndChangesNothing) {
    const UnreadableStoreCase& c = GetParam();
    c.make(folder.Path() / PreferenceStore::FileName);
    // Taken after the bad file is made, so a difference at the end can come only from the command.
    const auto before = FolderSnapshot(folder.Path());

    MainResult result = Prefs(c.command);

    EXPECT_EQ(result.code, drifters::ExitUsage);
    EXPECT_EQ(result.out, "");
    ASSERT_EQ(Lines(result.errors).size(), 1u) << result.errors;
    EXPECT_NE(result.errors.find(c.mention), std::string::npos) << result.errors;
    EXPECT_EQ(FolderSnapshot(folder.Path()), before);
}

// Crosses the two reading commands with three kinds of file, six cases in all, named like
// ListOfRandomBytes or GetOfALaterLayout.
std::vector<UnreadableStoreCase> UnreadableStoreCases() {
    std::vector<UnreadableStoreCase> cases;
    const std::vector<std::pair<std::string, std::vector<std::string>>> commands = {
        {"List", {"list"}}, {"Get", {"get", "lives"}}};
    for (const auto& [commandName, command] : commands) {
        cases.push_back({commandName + "OfRandomBytes", command,
                         [](const auto& file) {
                             std::ofstream(file, std::ios::binary) << std::string(4096, '\x7f');
                         },
                         "not an SQLite file"});
        // A valid SQLite database with a table of its own and no application id set, so being
        // SQLite is not enough to pass as a store.
        cases.push_back({commandName + "OfAnotherSchema", command,
                         [](const auto& file) {
                             RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER);"
                                          "INSERT INTO scores VALUES ('ada', 3);");
                         },
                         "not a preference store"});
        cases.push_back(
            {commandName + "OfALaterLayout", command,
             [](const auto& file) { RunSql(file, OurStoreSql() + "PRAGMA user_version=2;"); },
             "unknown table layout"});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsReadUnreadableStoreTest,
                         ::testing::ValuesIn(UnreadableStoreCases()),
                         [](const ::testing::TestParamInfo<UnreadableStoreCase>& info) {
                             return info.param.name;
                         });

TEST_F(PrefsCommandTest, ListOfADataFolderThatDoesNotExistCreatesNothing) {
    // Two levels are missing, and the checks look at the upper one, so creating even the parent
    // folder would show.
    const std::filesystem::path missing = folder.Path() / "not" / "there";

    MainResult result = Call({"prefs", "--data", missing.string(), "list"});

    EXPECT_EQ(result.code, drifters::ExitOk) << result.errors;
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "not"));
    // A missing folder counts as an empty store: list succeeds with no output, while get reports a
    // missing key and not an unreadable store.
    MainResult get = Call({"prefs", "--data", missing.string(), "get", "lives"});
    EXPECT_EQ(get.code, drifters::ExitMissingKey);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "not"));
}

TEST_F(PrefsCommandTest, ListAndGetOfAHealthyStoreChangeNoFile) {
    ASSERT_EQ(Prefs({"set", "lives", "3", "--type", "int"}).code, drifters::ExitOk);
    const auto before = FolderSnapshot(folder.Path());

    EXPECT_EQ(Prefs({"list"}).out, "lives\tint\t3\n");
    EXPECT_EQ(Prefs({"get", "lives"}).out, "3\n");

    EXPECT_EQ(FolderSnapshot(folder.Path()), before);
}

TEST_F(PrefsCommandTest, ListShowsEveryReadableRowAndReportsTheOthers) {
    // One good row and two bad ones: 'loud' is marked with the int type, like the 3 of 'lives',
    // but is no number, and the value of 'title' is a blob where text is expected.
    RunSql(folder.Path() / PreferenceStore::FileName,
           OurStoreSql() + "INSERT INTO entries VALUES ('lives', 1, '3');"
                           "INSERT INTO entries VALUES ('volume', 1, 'loud');"
                           "INSERT INTO entries VALUES ('title', 0, X'414243');");
    const auto before = FolderSnapshot(folder.Path());

    MainResult list = Prefs({"list"});

    // Bad rows do not hide good ones: the readable row goes to the output, each bad row gets an
    // error line, and the exit code tells a script that the list is incomplete.
    EXPECT_EQ(list.code, drifters::ExitUnreadable);
    EXPECT_EQ(list.out, "lives\tint\t3\n");
    std::vector<std::string> lines = Lines(list.errors);
    ASSERT_EQ(lines.size(), 2u) << list.errors;
    EXPECT_NE(list.errors.find("'volume'"), std::string::npos) << list.errors;
    EXPECT_NE(list.errors.find("'loud' is not an int"), std::string::npos) << list.errors;
    EXPECT_NE(list.errors.find("'title'"), std::string::npos) << list.errors;

    MainResult get = Prefs({"get", "volume"});
    EXPECT_EQ(get.code, drifters::ExitUnreadable);
    EXPECT_EQ(get.out, "");
    ASSERT_EQ(Lines(get.errors).size(), 1u) << get.errors;
    EXPECT_NE(get.errors.find("'loud' is not an int"), std::string::npos) << get.errors;

    // A get fails only for the row it asks for; the bad rows beside it cause neither an error line
    // nor another exit code.
    MainResult readable = Prefs({"get", "lives"});
    EXPECT_EQ(readable.code, drifters::ExitOk) << readable.errors;
    EXPECT_EQ(readable.out, "3\n");
    EXPECT_EQ(readable.errors, "");

    EXPECT_EQ(FolderSnapshot(folder.Path()), before);
}

// Root ignores permissions; the commands then run in a child that has dropped them.
TEST_F(PrefsCommandTest, InAReadOnlyDataFolderListReadsAndSetSaysWhy) {
    ASSERT_EQ(Prefs({"set", "lives", "3", "--type", "int"}).code, drifters::ExitOk);
    // Takes away the right to create files in the folder, which SQLite needs for its journal when
    // it writes. The entry is set before this, while the folder is still writable.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    const auto before = FolderSnapshot(folder.Path());

    // The child hands back its text and exit code, and the expectations are checked in the parent
    // after both children have run.
    test_support::ChildResult list = test_support::RunUnprivileged([this](std::ostream& out) {
        MainResult result = Prefs({"list"});
        out << result.out << result.errors;
        return result.code;
    });
    test_support::ChildResult set = test_support::RunUnprivileged([this](std::ostream& out) {
        MainResult result = Prefs({"set", "lives", "4", "--type", "int"});
        out << result.out << result.errors;
        return result.code;
    });
    // Restored before the skip and the assertions below, since each of them can leave the test and
    // the temporary folder must be removable by then.
    chmod(folder.Path().c_str(), 0755);
    if (!list.ran || !set.ran) {
        GTEST_SKIP() << list.text << set.text;
    }

    EXPECT_EQ(list.code, drifters::ExitOk) << list.text;
    EXPECT_EQ(list.text, "lives\tint\t3\n");
    EXPECT_EQ(set.code, drifters::ExitUsage) << set.text;
    ASSERT_EQ(Lines(set.text).size(), 1u) << set.text;
    EXPECT_NE(set.text.find("is read-only"), std::string::npos) << set.text;
    // A read-only folder must not be reported as a damaged store.
    EXPECT_EQ(set.text.find("unreadable"), std::string::npos) << set.text;
    EXPECT_EQ(FolderSnapshot(folder.Path()), before);
    EXPECT_EQ(Store()->GetInt("lives"), 3);
}

TEST_F(PrefsCommandTest, IsReachedFromTheDriftersCommandLine) {
    // Goes through CallMain instead of RunPrefsCommand, so this also covers the hand-over of the
    // arguments to the prefs command.
    MainResult set =
        CallMain({"prefs", "--data", folder.Path().string(), "set", "k", "7", "--type", "int"});
    ASSERT_EQ(set.code, drifters::ExitOk) << set.errors;

    EXPECT_EQ(Store()->GetInt("k"), 7);
}

} // namespace
} // namespace app_tests
