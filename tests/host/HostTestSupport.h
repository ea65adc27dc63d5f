#ifndef KORVALINT_HOST_TEST_SUPPORT_H
#define KORVALINT_HOST_TEST_SUPPORT_H

// Runs commands as a user would, in a temporary folder of the test's own.
#include <TempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace hosttest {

namespace fs = std::filesystem;

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline bool holds(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// A fresh folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "korvalint-host-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { fs::remove_all(path_); }

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// Runs `commandLine` with the shell in `folder`, standard input read from `input`; standard
// output and error are captured.
inline CommandResult run(const std::string& commandLine, const fs::path& folder,
    const std::string& input = "/dev/null") {
    const fs::path out = folder / ".command-out";
    const fs::path err = folder / ".command-err";
    std::string line = "cd '" + folder.string() + "' && " + commandLine + " >'" + out.string() +
                       "' 2>'" + err.string() + "' <'" + input + "'";
    int raw = std::system(line.c_str());
    CommandResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return result;
}

inline std::string korvalint(const std::string& arguments) {
    return std::string("'") + KORVALINT_COMMAND + "' " + arguments;
}

// make, with the installed kit found and a sanitizer's runtime linked in; `arguments` after it.
inline std::string make(const std::string& arguments = "") {
    return std::string("PKG_CONFIG_PATH='") + KORVALINT_PKGCONFIG_DIR + "' make LDFLAGS='" +
           KORVALINT_EXE_LINKER_FLAGS + "' " + arguments;
}

// Builds the generated project with make against the installed kit and runs its program.
inline CommandResult buildAndRun(
    const fs::path& project, const std::string& program, const std::string& arguments = "") {
    CommandResult built = run(make(), project);
    EXPECT_EQ(built.status, 0) << built.out << built.err;
    if (built.status != 0)
        return built;
    return run("./" + program + arguments, project);
}

// The names in `folder`, the capture files of `run` left out.
inline std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name != ".command-out" && name != ".command-err")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace hosttest

#endif
