#ifndef _CONFIG_HOME_H
#define _CONFIG_HOME_H

// A fixture whose settings directory is a fresh temporary one, removed after each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ConfigHomeTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* previous = getenv("XDG_CONFIG_HOME"))
            fPrevious = previous;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvalint-prefs-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        fDir = pattern;
        setenv("XDG_CONFIG_HOME", fDir.c_str(), 1);
    }
    void TearDown() override {
        if (fPrevious)
            setenv("XDG_CONFIG_HOME", fPrevious->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(fDir);
    }

    std::string PathOf(const char* leaf) const { return (fDir / leaf).string(); }
    // The names in the settings directory, to see that no temporary file stays behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(fDir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path fDir;
    std::optional<std::string> fPrevious;
};

#endif
