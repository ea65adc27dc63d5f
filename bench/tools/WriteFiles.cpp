// write_files FROM TO: makes the folder TO and writes into it, once each, the files of the
// folder FROM, read beforehand; the least a process that writes a generated project can cost.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_files FROM TO\n");
        return 2;
    }
    std::vector<std::pair<fs::path, std::string>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[1])) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().filename(),
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    fs::create_directories(argv[2]);
    for (const auto& [name, content] : files) {
        std::ofstream out(fs::path(argv[2]) / name, std::ios::binary);
        if (!out.write(content.data(), static_cast<std::streamsize>(content.size())))
            return 1;
    }
    return 0;
}
