#ifndef _TEMP_DIR_H
#define _TEMP_DIR_H

// A fresh directory for one test, removed with everything in it when the test ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvalint-XXXXXX").string();
        fPath = mkdtemp(pattern.data());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() { std::filesystem::remove_all(fPath); }

    // The path of name inside the directory.
    std::string operator/(const std::string& name) const { return (fPath / name).string(); }
    // The directory with its trailing separator, as the code generator expects it.
    std::string WithSeparator() const { return fPath.string() + "/"; }

private:
    std::filesystem::path fPath;
};

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

#endif
