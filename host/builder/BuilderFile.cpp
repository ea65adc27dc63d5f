#include "BuilderFile.h"

#include "DesignChecker.h"
#include "DesignReader.h"
#include "InputError.h"
#include "OutputFolder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

Design emptyDesign() {
    Design design;
    design.containerClass = BuilderFile::kDefaultContainerClass;
    design.containerFrame = BRect(0, 0, 400, 300);
    design.program = std::string(BuilderFile::kDefaultContainerClass).substr(1);
    return design;
}

}  // namespace

BuilderFile BuilderFile::open(const fs::path& path, const AddOnLoader& addOns) {
    std::error_code error;
    if (!fs::exists(path, error) && !error)
        return BuilderFile(path, emptyDesign(), "");
    DesignReader document = DesignReader::fromFile(path.string());
    DesignChecker checker(document, addOns);
    for (const DesignProblem& problem : checker.problems()) {
        if (!problem.warning)
            throw InputError(checker.line(problem));
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return BuilderFile(path, document.design(), std::move(text));
}

BuilderFile::BuilderFile(fs::path path, Design design, std::string text)
    : path_(std::move(path)), design_(std::move(design)), savedText_(std::move(text)) {}

std::optional<std::string> BuilderFile::write(const std::string& text) {
    const fs::path staging = OutputFolder::hiddenSibling(path_, "save");
    {
        std::ofstream out(staging, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::string why = std::strerror(errno);
            std::error_code ignored;
            fs::remove(staging, ignored);
            return why;
        }
    }
    std::error_code error;
    fs::rename(staging, path_, error);
    if (error) {
        std::string why = error.message();
        fs::remove(staging, error);
        return why;
    }
    savedText_ = text;
    return std::nullopt;
}
