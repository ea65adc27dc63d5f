#ifndef KORVALINT_GENERATION_INPUTS_H
#define KORVALINT_GENERATION_INPUTS_H

// What a generation's files depend on besides the design: the content of each add-on file the
// design uses, of the framework and kit libraries and of the korvalint executable, and the
// folder handed to the components' generators. The record keeps them as lines, so a run whose
// inputs, design and project files are all as recorded knows its answer without a replay.
#include <string>
#include <vector>

class AddOnLoader;
struct Design;

class GenerationInputs {
public:
    // "input HASH WHAT PATH" for each file and "option NAME VALUE" for each option, in a fixed
    // order; HASH is a 128-bit XXH3 of the file's content, WHAT "add-on:KIND", "library" or
    // "executable". Throws GenerationError when a file cannot be read.
    static std::vector<std::string> of(
        const Design& design, const AddOnLoader& addOns, const std::string& finalFolder);
    // The 128-bit XXH3 of the file's content, in hexadecimal.
    static std::string contentHash(const std::string& path);
};

#endif
