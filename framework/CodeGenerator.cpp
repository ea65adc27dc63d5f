#include <CodeGenerator.h>
#include <Credits.h>
#include <MarkerMemo.h>
#include <MarkerSearch.h>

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

void TraceLine(const char* label, const char* marker) {
    fputs_unlocked(label, stdout);
    fputs_unlocked(Shown(marker), stdout);
    putc_unlocked('\n', stdout);
}

// The search's markers as five trace lines, kept together: formatting them through printf cost
// as much as the search.
void TraceSearch(const char* functionName, const char* beforeLocation, const char* afterLocation) {
    flockfile(stdout);
    fputs_unlocked("-----------TCodeGenerator::AddInFunctionPlus----------\n", stdout);
    TraceLine("AFunctionName: ", functionName);
    TraceLine("ABeforeLocation: ", beforeLocation);
    TraceLine("AnAfterLocation: ", afterLocation);
    fputs_unlocked("-------------------------------------------------------\n", stdout);
    funlockfile(stdout);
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

std::string TCodeGenerator::AuthorText() const {
    return kAuthorText;
}

// A C comment would break a makefile, so without a file nothing is written.
void TCodeGenerator::Copyrights(TFileRW* file) {
    if (file != nullptr)
        file->WriteALine(BannerText());
}

void TCodeGenerator::CopyrightsForMakeFile(TFileRW* file) {
    TFileRW* target = file != nullptr ? file : fMakeFile;
    if (target != nullptr)
        target->WriteALine(MakeFileBannerText());
}

std::string TCodeGenerator::BannerText() const {
    return Joined({"/*********************************************\n", "* Generated Code By ",
        kProductName, " ", kReleaseName, "                \n", "* " + AuthorText() + " \n",
        std::string("* ") + kNoticeLabel + " ", CreditText(), "\n",
        "**********************************************/\n"});
}

std::string TCodeGenerator::MakeFileBannerText() const {
    const char* rule = "####################################################\n";
    return Joined({rule, "# Generated Code By ", kProductName, " ", kReleaseName,
        "                  \n", "# " + AuthorText() + "   \n",
        std::string("# ") + kNoticeLabel + " ", CreditText(), "\n", rule});
}

// Each piece up to its first zero byte, as writing the pieces one by one would leave them.
std::string TCodeGenerator::Joined(std::initializer_list<std::string> pieces) {
    std::string text;
    for (const std::string& piece : pieces)
        text += piece.c_str();
    return text;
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
    // Read before the writer's rewind resets it: the memo holds only if nothing was written
    // since the last search.
    const int32 written = file->fBytesWritten;
    file->ResetReader();
    file->Rewind();
    TraceSearch(functionName, beforeLocation, afterLocation);
    file->RefreshSize();
    TMarkerMemo& memo = file->SearchMemo();
    TMarkerSearch search = file->Search(written);
    auto findLine = [&](off_t lineStart, const char* marker) {
        off_t line = -1;
        // A null or empty marker holds for the line searched from: nothing to remember.
        if (marker == nullptr || *marker == '\0' || lineStart < 0)
            return search.FindLine(lineStart, marker);
        if (!memo.Find(lineStart, marker, &line)) {
            line = search.FindLine(lineStart, marker);
            memo.Remember(lineStart, marker, line);
        }
        return line;
    };
    const off_t inside = findLine(0, functionName);
    const off_t after = findLine(inside, afterLocation);
    const off_t match = beforeLocation == nullptr ? after : findLine(after, beforeLocation);
    // The reader stands where reading line by line up to the match, or to the end, leaves it.
    if (match < 0) {
        file->GetToPosition(file->fSize);
        return false;
    }
    const off_t next = search.NextLine(match);
    file->GetToPosition(next);
    // Text placed after the last line must not run on from it when that line has no line end.
    const bool ownLine = beforeLocation == nullptr && next == file->fSize && text != nullptr &&
                         *text != '\0' && !search.EndsWithTerminator();
    const std::string inserted = std::string(ownLine ? "\n" : "") + (text != nullptr ? text : "");
    bool done = InsertAt(file, beforeLocation == nullptr ? next : match, inserted.c_str());
    printf("TCodeGenerator::AddInFunctionPlus ReadyToWrite! After InsertALine\n");
    return done;
}

bool TCodeGenerator::HoldsLine(TFileRW* file, const char* text) {
    if (file == nullptr)
        return false;
    // As AddInFunctionPlus searches, so that the memo of its searches stays true.
    const int32 written = file->fBytesWritten;
    file->ResetReader();
    file->Rewind();
    file->RefreshSize();
    return file->Search(written).FindLine(0, text) >= 0;
}

// Both insert operations move the writer's own handle: TFileRW has no operation for it.
bool TCodeGenerator::InsertAt(TFileRW* file, int32 offset, const char* text) {
    file->TFileWriter::fFile->Seek(offset, SEEK_SET);
    return file->InsertALine(text != nullptr ? text : "");
}
