#include <FindDirectory.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// Points $HOME and $XDG_CONFIG_HOME into a scratch directory; restores both afterwards.
class FindDirectoryTest : public testing::Test {
protected:
    void SetUp() override {
        fSavedHome = Saved("HOME");
        fSavedConfig = Saved("XDG_CONFIG_HOME");
        setenv("HOME", (fDir / "home").c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        Restore("HOME", fSavedHome);
        Restore("XDG_CONFIG_HOME", fSavedConfig);
    }

    static std::optional<std::string> Saved(const char* name) {
        const char* value = getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    TempDir fDir;
    std::optional<std::string> fSavedHome;
    std::optional<std::string> fSavedConfig;
};

TEST_F(FindDirectoryTest, SettingsResolveToConfigHomeElseHomeConfig) {
    struct Case {
        const char* what;
        std::optional<std::string> config;
        std::string expected;
    } cases[] = {
        {"no config home", std::nullopt, fDir / "home/.config"},
        {"absolute config home", fDir / "cfg//", fDir / "cfg"},
        {"relative config home is ignored", "relative/cfg", fDir / "home/.config"},
        {"empty config home is ignored", "", fDir / "home/.config"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Restore("XDG_CONFIG_HOME", test.config);
        for (directory_which which : {B_COMMON_SETTINGS_DIRECTORY, B_USER_SETTINGS_DIRECTORY}) {
            BPath path;
            ASSERT_EQ(find_directory(which, &path), B_OK);
            EXPECT_EQ(std::string(path.Path()), test.expected);
        }
    }
}

TEST_F(FindDirectoryTest, AMissingDirectoryGivesItsPathWithoutMakingIt) {
    BPath path;
    ASSERT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, &path, false), B_OK);
    EXPECT_EQ(std::string(path.Path()), fDir / "home/.config");
    EXPECT_FALSE(fs::exists(fDir / "home"));
}

TEST_F(FindDirectoryTest, CreateMakesTheDirectoryAndItsParents) {
    setenv("XDG_CONFIG_HOME", (fDir / "a/b/c").c_str(), 1);
    BPath path;
    ASSERT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, &path, true), B_OK);
    EXPECT_TRUE(fs::is_directory(fDir / "a/b/c"));
    EXPECT_EQ(fs::status(fDir / "a/b/c").permissions() & fs::perms::all, fs::perms::owner_all);
    // Asking again for an existing directory is no failure.
    EXPECT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, &path, true), B_OK);
}

TEST_F(FindDirectoryTest, AFileInTheWayFailsCreationAndUnsetsThePath) {
    WriteFile(fDir / "blocker", "x");
    setenv("XDG_CONFIG_HOME", (fDir / "blocker").c_str(), 1);
    BPath path("/somewhere");
    EXPECT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, &path, true), B_NOT_A_DIRECTORY);
    EXPECT_EQ(path.Path(), nullptr);
    setenv("XDG_CONFIG_HOME", (fDir / "blocker/below").c_str(), 1);
    EXPECT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, &path, true), B_NOT_A_DIRECTORY);
}

TEST_F(FindDirectoryTest, BadArgumentsAndNoHomeAreRefused) {
    BPath path;
    EXPECT_EQ(find_directory(static_cast<directory_which>(42), &path), B_BAD_VALUE);
    EXPECT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, nullptr), B_BAD_VALUE);
    unsetenv("HOME");
    EXPECT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, &path), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(path.Path(), nullptr);
}

}  // namespace
