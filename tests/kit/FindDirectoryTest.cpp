/*
 * Checks which path find_directory gives for each kind of directory, depending on the environment,
 * and when it creates that directory. The fixture saves the variables, points HOME below a scratch
 * directory and puts everything back afterwards, so a test is free to set or unset the listed
 * ones. Tests set the environment first and then call, because the result is expected to follow
 * the variables as they are at that moment. Where a call fails after reaching the path, the BPath
 * is expected to end up unset.
 */
#include <FindDirectory.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// Points $HOME into a scratch directory and unsets $XDG_CONFIG_HOME; restores every variable
// a test may change afterwards.
class FindDirectoryTest : public testing::Test {
protected:
    // Saving comes before the first change, or TearDown would restore the test's own values. The
    // "home" directory is only named here, not created, and the test for missing directories
    // relies on that.
    void SetUp() override {
        for (const char* name : kVariables)
            fSaved.push_back(Saved(name));
        setenv("HOME", (fDir / "home").c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    // fSaved runs parallel to kVariables: SetUp pushes one entry for each name in the same order,
    // so the index pairs them.
    void TearDown() override {
        for (size_t i = 0; i < std::size(kVariables); i++)
            Restore(kVariables[i], fSaved[i]);
    }

    // A test that changes another variable must add it here, or the change lasts into the later
    // tests of the same process.
    static constexpr const char* kVariables[] = {
        "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"};

    // An unset variable gives nullopt and an empty one gives an empty string, so each comes back
    // as it was. The value is copied because a later setenv may invalidate the pointer from
    // getenv.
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
    std::vector<std::optional<std::string>> fSaved;
};

// The XDG rules ask for absolute paths, so a relative value counts as not set, and so does an
// empty one. The trailing slashes of "cfg//" must be gone from the result. The common and the user
// settings both resolve to the same folder.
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
        // Restore doubles as the setter for a row: nullopt unsets the variable, while "" sets it
        // to an empty value, and the two cases must end alike.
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
    // Checking the parent "home", and not just ".config", shows that no part of the path was made.
    EXPECT_FALSE(fs::exists(fDir / "home"));
}

TEST_F(FindDirectoryTest, CreateMakesTheDirectoryAndItsParents) {
    // None of the three levels exists yet, so creation has to work its way down from "a".
    setenv("XDG_CONFIG_HOME", (fDir / "a/b/c").c_str(), 1);
    BPath path;
    ASSERT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, &path, true), B_OK);
    EXPECT_TRUE(fs::is_directory(fDir / "a/b/c"));
    // The new directory is open to its owner alone, mode 0700.
    EXPECT_EQ(fs::status(fDir / "a/b/c").permissions() & fs::perms::all, fs::perms::owner_all);
    // Asking again for an existing directory is no failure.
    EXPECT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, &path, true), B_OK);
}

TEST_F(FindDirectoryTest, AFileInTheWayFailsCreationAndUnsetsThePath) {
    WriteFile(fDir / "blocker", "x");
    setenv("XDG_CONFIG_HOME", (fDir / "blocker").c_str(), 1);
    // The path starts out set, so a null Path() afterwards proves that the failed call cleared it.
    BPath path("/somewhere");
    EXPECT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, &path, true), B_NOT_A_DIRECTORY);
    EXPECT_EQ(path.Path(), nullptr);
    // Now the file stands where a parent directory is needed, not at the target itself; the status
    // is the same.
    setenv("XDG_CONFIG_HOME", (fDir / "blocker/below").c_str(), 1);
    EXPECT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, &path, true), B_NOT_A_DIRECTORY);
}

TEST_F(FindDirectoryTest, BadArgumentsAndNoHomeAreRefused) {
    BPath path;
    EXPECT_EQ(find_directory(static_cast<directory_which>(42), &path), B_BAD_VALUE);
    EXPECT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, nullptr), B_BAD_VALUE);
    // The null pointer was tried while HOME was still set, so that B_BAD_VALUE came from the
    // argument. With both HOME and XDG_CONFIG_HOME unset, nothing is left to build the path from.
    unsetenv("HOME");
    EXPECT_EQ(find_directory(B_COMMON_SETTINGS_DIRECTORY, &path), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(path.Path(), nullptr);
}

TEST_F(FindDirectoryTest, EachDirectoryPointsAtItsXdgOrSystemFolder) {
    // The table expects the defaults, so values inherited from the user's session have to go
    // first.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"})
        unsetenv(name);
    const std::string home = fDir / "home";
    struct Case {
        directory_which which;
        std::string expected;
    } cases[] = {
        {B_USER_DIRECTORY, home},
        {B_DESKTOP_DIRECTORY, home + "/Desktop"},
        {B_USER_CONFIG_DIRECTORY, home + "/.config"},
        {B_USER_DATA_DIRECTORY, home + "/.local/share"},
        {B_USER_CACHE_DIRECTORY, home + "/.cache"},
        {B_USER_FONTS_DIRECTORY, home + "/.local/share/fonts"},
        {B_TRASH_DIRECTORY, home + "/.local/share/Trash/files"},
        {B_SYSTEM_TEMP_DIRECTORY, "/tmp"},
        {B_SYSTEM_DIRECTORY, "/usr"},
        {B_SYSTEM_LIB_DIRECTORY, "/usr/lib"},
        {B_SYSTEM_FONTS_DIRECTORY, "/usr/share/fonts"},
        {B_SYSTEM_ETC_DIRECTORY, "/etc"},
        {B_SYSTEM_BOOT_DIRECTORY, "/"},
        {B_APPS_DIRECTORY, "/usr/bin"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.which);
        BPath path;
        ASSERT_EQ(find_directory(test.which, &path), B_OK);
        EXPECT_EQ(std::string(path.Path()), test.expected);
    }
    // A set variable replaces the whole default: user data becomes "data" itself, with no
    // ".local/share" below it.
    setenv("XDG_DATA_HOME", (fDir / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (fDir / "cache").c_str(), 1);
    setenv("TMPDIR", (fDir / "tmp").c_str(), 1);
    BPath path;
    ASSERT_EQ(find_directory(B_USER_DATA_DIRECTORY, &path), B_OK);
    EXPECT_EQ(std::string(path.Path()), fDir / "data");
    ASSERT_EQ(find_directory(B_USER_CACHE_DIRECTORY, &path), B_OK);
    EXPECT_EQ(std::string(path.Path()), fDir / "cache");
    ASSERT_EQ(find_directory(B_SYSTEM_TEMP_DIRECTORY, &path), B_OK);
    EXPECT_EQ(std::string(path.Path()), fDir / "tmp");
    // No counterpart on Linux.
    EXPECT_EQ(find_directory(B_USER_PRINTERS_DIRECTORY, &path), B_NOT_SUPPORTED);
    EXPECT_EQ(path.Path(), nullptr);
    char buffer[B_PATH_NAME_LENGTH];
    EXPECT_EQ(find_directory(B_USER_CACHE_DIRECTORY, -1, false, buffer, sizeof(buffer)), B_OK);
    EXPECT_EQ(std::string(buffer), fDir / "cache");
    // The path ends in "/cache", which alone is longer than the three characters that fit into
    // four bytes with the terminator.
    EXPECT_EQ(find_directory(B_USER_CACHE_DIRECTORY, -1, false, buffer, 4), B_BUFFER_OVERFLOW);
    // System folders need no home.
    unsetenv("HOME");
    EXPECT_EQ(find_directory(B_SYSTEM_LIB_DIRECTORY, &path), B_OK);
    EXPECT_EQ(find_directory(B_USER_DIRECTORY, &path), B_ENTRY_NOT_FOUND);
}

}  // namespace
