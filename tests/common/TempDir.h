#ifndef KORVALINT_TEMP_DIR_H
#define KORVALINT_TEMP_DIR_H

// A fresh directory for one test, removed with everything in it when the test ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

class TempDir {
public:
    // Made under `base`; throws when it cannot be made, which fails the test that wanted it.
    explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = (base / "korvalint-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary directory under " + base.string());
        fPath = pattern;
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
