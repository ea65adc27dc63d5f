// write_files FROM TO: makes the folder TO and writes into it, once each, the files of the
// folder FROM and of its subfolders, read beforehand; the least a process that writes a
// generated project can cost.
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
    // Relative paths: the record folder's files are written below TO as they lie below FROM.
    std::vector<std::pair<fs::path, std::string>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(argv[1])) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(fs::relative(entry.path(), argv[1]),
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    for (const auto& [name, content] : files) {
        const fs::path path = fs::path(argv[2]) / name;
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        if (!out.write(content.data(), static_cast<std::streamsize>(content.size())))
            return 1;
    }
    return 0;
}
