// A store that cannot be written is refused when it opens, not found out save after save: a file
// that refuses writes (an immutable file, a file without write permission in a writable folder),
// a read-only mount (said to be read-only, not "no such file or directory"), and a full disk (where
// the refusal leaves no empty store, -wal or -shm behind). The mounts are real tmpfs mounts in a
// forked child's own mount namespace; without the rights to make them, those tests are skipped.

#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/PrivateMount.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace prefs_tests {
namespace {

using engine::PreferenceError;
using Reason = engine::PreferenceError::Reason;

class PrefsUnwritableTest : public PrefsTest {
protected:
    void MakeStore(const std::filesystem::path& data) const {
        auto store = PreferenceStore::Open(data);
        store->SetInt("lives", 3);
        ASSERT_TRUE(store->Flush());
    }
};

TEST_F(PrefsUnwritableTest, AnImmutableStoreIsRefusedAsReadOnlyAndKeptAsItIs) {
    MakeStore(folder.Path());
    const auto before = test_support::FolderSnapshot(folder.Path());
    test_support::ImmutableFile immutable(StoreFile());
    if (!immutable.set) {
        GTEST_SKIP() << "cannot make " << StoreFile() << " immutable here";
    }

    try {
        auto store = Open();
        ADD_FAILURE() << "a store that cannot be written opened";
    } catch (const PreferenceError& e) {
        EXPECT_EQ(e.reason, Reason::ReadOnly) << e.what();
        EXPECT_NE(std::string(e.what()).find("cannot open the preference store " +
                                             StoreFile().string() + ": the file is read-only"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(test_support::FolderSnapshot(folder.Path()), before);
    // Reading it is still fine.
    EXPECT_EQ(PreferenceStore::OpenReadOnly(folder.Path())->GetInt("lives"), 3);
}

// Honest without root's rights: a store file of mode 0444 in a folder anyone may write.
TEST_F(PrefsUnwritableTest, AStoreFileWithoutWritePermissionIsRefusedAsReadOnly) {
    MakeStore(folder.Path());
    ASSERT_EQ(chmod(StoreFile().c_str(), 0444), 0);
    ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
    const auto before = test_support::FolderSnapshot(folder.Path());

    test_support::ChildResult child = test_support::RunUnprivileged([this](std::ostream& out) {
        try {
            auto store = Open();
            out << "opened";
            return 0;
        } catch (const PreferenceError& e) {
            out << e.what();
            return e.reason == Reason::ReadOnly ? 2 : 3;
        }
    });
    chmod(folder.Path().c_str(), 0755);
    if (!child.ran) {
        GTEST_SKIP() << child.text;
    }

    EXPECT_EQ(child.code, 2) << child.text;
    EXPECT_NE(child.text.find("the file is read-only"), std::string::npos) << child.text;
    EXPECT_EQ(test_support::FolderSnapshot(folder.Path()), before);
}

TEST_F(PrefsUnwritableTest, AStoreOnAReadOnlyMountIsSaidToBeReadOnly) {
    const std::filesystem::path mount = folder.Path() / "mount";
    const test_support::ForkedResult child = test_support::RunForked(
        [&mount](std::ostream& out) {
            if (std::string why = test_support::MountTmpfs(mount, 1 << 20); !why.empty()) {
                out << why;
                return test_support::CannotMount;
            }
            {
                auto store = PreferenceStore::Open(mount / "data");
                store->SetInt("lives", 3);
                if (!store->Flush()) {
                    out << "cannot make the store";
                    return 5;
                }
            }
            if (std::string why = test_support::RemountReadOnly(mount); !why.empty()) {
                out << why;
                return test_support::CannotMount;
            }
            try {
                auto store = PreferenceStore::Open(mount / "data");
                out << "opened";
                return 0;
            } catch (const PreferenceError& e) {
                out << e.what();
                return e.reason == Reason::ReadOnly ? 2 : 3;
            }
        },
        60.0);
    ASSERT_TRUE(child.started);
    if (child.code == test_support::CannotMount) {
        GTEST_SKIP() << child.text;
    }

    EXPECT_EQ(child.code, 2) << child.text;
    EXPECT_NE(child.text.find("the data folder " + (mount / "data").string() + " is read-only"),
              std::string::npos)
        << child.text;
    EXPECT_EQ(child.text.find("no such file"), std::string::npos) << child.text;
}

TEST_F(PrefsUnwritableTest, ARefusalOnAFullDiskLeavesNoStoreBehind) {
    const std::filesystem::path mount = folder.Path() / "mount";
    const test_support::ForkedResult child = test_support::RunForked(
        [&mount](std::ostream& out) {
            if (std::string why = test_support::MountTmpfs(mount, 64 << 10); !why.empty()) {
                out << why;
                return test_support::CannotMount;
            }
            std::filesystem::create_directories(mount / "data");
            if (!test_support::FillUp(mount)) {
                out << "cannot fill the mount";
                return test_support::CannotMount;
            }
            int code = 0;
            try {
                auto store = PreferenceStore::Open(mount / "data");
                out << "opened; ";
            } catch (const PreferenceError& e) {
                out << e.what() << "; ";
                code = e.reason == Reason::DiskFull ? 2 : 3;
            }
            // What the refusal left in the data folder.
            for (const auto& entry : std::filesystem::directory_iterator(mount / "data")) {
                out << "left " << entry.path().filename().string() << "; ";
                code = 4;
            }
            return code;
        },
        60.0);
    ASSERT_TRUE(child.started);
    if (child.code == test_support::CannotMount) {
        GTEST_SKIP() << child.text;
    }

    EXPECT_EQ(child.code, 2) << child.text;
    EXPECT_NE(child.text.find("the disk is full"), std::string::npos) << child.text;
}

} // namespace
} // namespace prefs_tests
