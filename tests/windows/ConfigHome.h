#ifndef KORVALINT_CONFIG_HOME_H
#define KORVALINT_CONFIG_HOME_H

// A fixture whose settings directory is a fresh temporary one, removed after each test.
#include "TempDir.h"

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
        setenv("XDG_CONFIG_HOME", fDir.WithSeparator().c_str(), 1);
    }
    void TearDown() override {
        if (fPrevious)
            setenv("XDG_CONFIG_HOME", fPrevious->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    std::string PathOf(const char* leaf) const { return fDir / leaf; }
    // The names in the settings directory, to see that no temporary file stays behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(fDir.WithSeparator()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TempDir fDir;  // removed with the fixture, after TearDown
    std::optional<std::string> fPrevious;
};

#endif
