#include <CodeGenerator.h>
#include <Credits.h>

#include <cstdio>
#include <string>

namespace {

const char* kProductName = "Korvalint";
const char* kReleaseName = "Pre-Alpha Release V0.3";

// A NULL marker switches its test off, so it holds for every line.
bool Holds(const std::string& line, const char* marker) {
    return marker == nullptr || line.find(marker) != std::string::npos;
}

const char* Shown(const char* marker) {
    return marker != nullptr ? marker : "(null)";
}

}  // namespace

TCodeGenerator::TCodeGenerator(bool generateFiles) : fGenerateFiles(generateFiles) {}

TCodeGenerator::~TCodeGenerator() {
    printf("TCodeGenerator destructor \n");
    delete fHeaderFile;
    delete fSourceFile;
    delete fExtraFile;
    delete fMakeFile;
    printf("Fin de TCodeGenerator destructor \n");
}

TFileRW* TCodeGenerator::GenerateH(char* directory, char* name) {
    return OpenInSlot(&fHeaderFile, directory, name, ".h");
}

TFileRW* TCodeGenerator::GenerateCPP(char* directory, char* name) {
    return OpenInSlot(&fSourceFile, directory, name, ".cpp");
}

void TCodeGenerator::GenerateAll(char*, char*, TFileRW*, TFileRW*) {}

TFileRW* TCodeGenerator::GenerateMakeFile(char* directory, char* name) {
    return OpenInSlot(&fMakeFile, directory, name, "");
}

TFileRW* TCodeGenerator::OpenInSlot(
    TFileRW** slot, const char* directory, const char* name, const char* suffix) {
    if (!fGenerateFiles)
        return nullptr;
    std::string path =
        std::string(directory != nullptr ? directory : "") + (name != nullptr ? name : "") + suffix;
    delete *slot;
    *slot = new TFileRW(path.c_str());
    return *slot;
}

bool TCodeGenerator::SkeletonCPP(TFileRW*) {
    return true;
}

bool TCodeGenerator::SkeletonH(TFileRW*) {
    return true;
}

bool TCodeGenerator::SkeletonMakeFile(TFileRW*) {
    return true;
}

bool TCodeGenerator::InsertionMakeFile(TFileRW* makeFile, const char* sourceName) {
    if (makeFile == nullptr)
        return false;
    std::string text = std::string(sourceName) + " \\\n";
    return AddInFunctionPlus(makeFile, "SRCS=", "\\", "#", text.c_str());
}

bool TCodeGenerator::InsertionContructor(TFileRW*, TFileRW*) {
    return true;
}

bool TCodeGenerator::InsertionMessageReceived(TFileRW*, TFileRW*) {
    return true;
}

bool TCodeGenerator::InsertionAttachedToWindow(TFileRW*, TFileRW*) {
    return true;
}

std::string TCodeGenerator::CreditText() const {
    return kCreditText;
}

// A C comment would break a makefile, so without a file nothing is written.
void TCodeGenerator::Copyrights(TFileRW* file) {
    WriteBanner(
        file, {"/*********************************************\n", "* Generated Code By ",
                  kProductName, " ", kReleaseName, "                \n",
                  std::string("* ") + kAuthorText + " \n", std::string("* ") + kNoticeLabel + " ",
                  CreditText(), "\n", "**********************************************/\n"});
}

void TCodeGenerator::CopyrightsForMakeFile(TFileRW* file) {
    const char* rule = "####################################################\n";
    WriteBanner(file != nullptr ? file : fMakeFile,
        {rule, "# Generated Code By ", kProductName, " ", kReleaseName, "                  \n",
            std::string("# ") + kAuthorText + "   \n", std::string("# ") + kNoticeLabel + " ",
            CreditText(), "\n", rule});
}

void TCodeGenerator::WriteBanner(TFileRW* file, std::initializer_list<std::string> pieces) {
    if (file == nullptr)
        return;
    for (const std::string& piece : pieces)
        file->WriteALine(piece);
}

bool TCodeGenerator::AddInFunction(
    TFileRW* file, char* functionName, char* endLocation, char* text) {
    if (file == nullptr)
        return false;
    const char* end = endLocation != nullptr ? endLocation : "}";
    bool inside = false;
    std::string line;
    for (int32 lineStart = file->GetPositionReader(); file->ReadALine(&line);
         lineStart = file->GetPositionReader()) {
        inside = inside || Holds(line, functionName);
        if (inside && Holds(line, end)) {
            printf("BytesRead: %d \n", static_cast<int>(lineStart));
            return InsertAt(file, lineStart, text);
        }
    }
    return false;
}

bool TCodeGenerator::AddInFunctionPlus(TFileRW* file, const char* functionName,
    const char* afterLocation, const char* beforeLocation, const char* text) {
    if (file == nullptr)
        return false;
    file->ResetReader();
    file->OpenClose();
    printf("-----------TCodeGenerator::AddInFunctionPlus----------\n");
    printf("AFunctionName: %s\n", Shown(functionName));
    printf("ABeforeLocation: %s\n", Shown(beforeLocation));
    printf("AnAfterLocation: %s\n", Shown(afterLocation));
    printf("-------------------------------------------------------\n");
    bool inside = false;
    bool afterSeen = false;
    std::string line;
    for (int32 lineStart = 0; file->ReadALine(&line); lineStart = file->GetPositionReader()) {
        inside = inside || Holds(line, functionName);
        if (!inside)
            continue;
        afterSeen = afterSeen || Holds(line, afterLocation);
        if (!afterSeen)
            continue;
        int32 offset = -1;
        if (beforeLocation == nullptr)
            offset = file->GetPositionReader();
        else if (Holds(line, beforeLocation))
            offset = lineStart;
        if (offset >= 0) {
            bool inserted = InsertAt(file, offset, text);
            printf("TCodeGenerator::AddInFunctionPlus ReadyToWrite! After InsertALine\n");
            return inserted;
        }
    }
    return false;
}

// Both insert operations move the writer's own handle: TFileRW has no operation for it.
bool TCodeGenerator::InsertAt(TFileRW* file, int32 offset, const char* text) {
    file->TFileWriter::fFile->Seek(offset, SEEK_SET);
    return file->InsertALine(text != nullptr ? text : "");
}
