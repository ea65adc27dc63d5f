#ifndef KORVALINT_SKELETON_WRITER_H
#define KORVALINT_SKELETON_WRITER_H

// Writes the files a project starts from: the container class's header and source, the
// makefile and the application source, each with its banner and the marker lines the
// components' generators search for. It keeps them open, as its generator slots, for the
// components to write into.
#include "Design.h"

#include <CodeGenerator.h>

#include <filesystem>
#include <string>

class TSkeletonWriter : public TCodeGenerator {
public:
    static constexpr const char* kMakeFileName = "Makefile";

    // `credit` and `author` stand in the banners; empty: the framework's own.
    TSkeletonWriter(const Design& design, const std::filesystem::path& folder,
        std::string credit = {}, std::string author = {});

    // Opens and writes all four files; false when one could not be written.
    bool WriteAll();

    TFileRW* Header() const { return fHeaderFile; }
    TFileRW* Source() const { return fSourceFile; }
    TFileRW* MakeFile() const { return fMakeFile; }
    std::string SourceName() const { return fDesign.containerClass + ".cpp"; }
    std::string ApplicationSourceName() const { return fDesign.program + "App.cpp"; }

    bool SkeletonH(TFileRW* header) override;
    bool SkeletonCPP(TFileRW* source) override;
    bool SkeletonMakeFile(TFileRW* makeFile) override;
    // The application source, kept in the generator's fourth slot.
    bool SkeletonApplication(TFileRW* source);
    std::string CreditText() const override;
    std::string AuthorText() const override;

private:
    std::string HeaderText() const;
    std::string SourceText() const;
    std::string MakeFileText() const;
    std::string ApplicationText() const;

    const Design& fDesign;
    std::string fFolder;  // ends with a separator, as the generator's Generate... expect
    std::string fCredit;
    std::string fAuthor;
};

#endif
