#ifndef KORVALINT_CODE_GENERATOR_H
#define KORVALINT_CODE_GENERATOR_H

// Base of every component's code generator: opens the container class's files and places
// text in them next to marker lines.
#include <FileRW.h>
#include <SupportDefs.h>

#include <initializer_list>
#include <string>

class TCodeGenerator {
public:
    // With generateFiles false the Generate... operations open nothing and return NULL.
    TCodeGenerator(bool generateFiles);
    TCodeGenerator(const TCodeGenerator&) = delete;
    TCodeGenerator& operator=(const TCodeGenerator&) = delete;
    // Closes and deletes every file still held.
    virtual ~TCodeGenerator();

    // Each opens directory + name + suffix (".h", ".cpp", none), replacing the slot's old file,
    // and returns the file now in the slot; the generator keeps ownership. The directory must
    // end with a separator: nothing is inserted between the two.
    virtual TFileRW* GenerateH(char* directory, char* name);
    virtual TFileRW* GenerateCPP(char* directory, char* name);
    // Writes a component's code into the container class's header and source; does nothing here.
    virtual void GenerateAll(char* text, char* name, TFileRW* header, TFileRW* source);
    virtual TFileRW* GenerateMakeFile(char* directory, char* name);
    // Write a new file's skeleton; write nothing and return true here.
    virtual bool SkeletonCPP(TFileRW* source);
    virtual bool SkeletonH(TFileRW* header);
    virtual bool SkeletonMakeFile(TFileRW* makeFile);
    // Adds sourceName as the last entry of the makefile's "SRCS=" list, which a line holding
    // "#" closes; false when the makefile is NULL or the list is not found.
    virtual bool InsertionMakeFile(TFileRW* makeFile, const char* sourceName);
    // Write a component's construction and message code; do nothing and return true here.
    virtual bool InsertionContructor(TFileRW* header, TFileRW* source);
    virtual bool InsertionMessageReceived(TFileRW* header, TFileRW* source);
    // Writes what the component needs once its container is in a window (its target, say); does
    // nothing and returns true here. A generator's GenerateAll calls it after
    // InsertionContructor; the host calls InsertionMessageReceived itself.
    virtual bool InsertionAttachedToWindow(TFileRW* header, TFileRW* source);
    // The banners' credit text: the framework's here; a generator writing banners for other
    // add-ons gives theirs (their Properties' credit).
    virtual std::string CreditText() const;
    // The banners' author line, after its comment prefix: the framework's here; a generator
    // writing banners for other add-ons names their makers too.
    virtual std::string AuthorText() const;

    // Write the banner of a header or source file, or of a makefile, at the file's write
    // position, in one write. Copyrights writes nothing without a file; CopyrightsForMakeFile
    // then uses fMakeFile.
    void Copyrights(TFileRW* file);
    void CopyrightsForMakeFile(TFileRW* file);
    // The texts they write, for a file written with more in one go.
    std::string BannerText() const;
    std::string MakeFileBannerText() const;
    // Inserts text before the first line holding endLocation ("}" when NULL), searching from
    // the reader's current position and from the line holding functionName on.
    bool AddInFunction(TFileRW* file, char* functionName, char* endLocation, char* text);
    // Rescans the file from the top and inserts text at the place the markers select (a NULL
    // marker switches its test off): from the functionName line on, at or after the first
    // line holding afterLocation, before the first line holding beforeLocation, or just after
    // the afterLocation line when beforeLocation is NULL; text placed after a last line that
    // has no line end gets one first, so it starts on a line of its own. False when no place is
    // found.
    bool AddInFunctionPlus(TFileRW* file, const char* functionName, const char* afterLocation,
        const char* beforeLocation, const char* text);
    // Whether a line of the file holds `text`, searched from the top; false without a file.
    bool HoldsLine(TFileRW* file, const char* text);

protected:
    bool fGenerateFiles;
    // The four file slots are owned by the generator: it deletes a file when it replaces it
    // and in its destructor. Callers get the pointers but never delete them.
    TFileRW* fHeaderFile = nullptr;
    TFileRW* fSourceFile = nullptr;
    // Filled by no operation of this class; released like the others.
    TFileRW* fExtraFile = nullptr;
    TFileRW* fMakeFile = nullptr;

private:
    TFileRW* OpenInSlot(
        TFileRW** slot, const char* directory, const char* name, const char* suffix);
    static std::string Joined(std::initializer_list<std::string> pieces);
    bool InsertAt(TFileRW* file, int32 offset, const char* text);
};

#endif
