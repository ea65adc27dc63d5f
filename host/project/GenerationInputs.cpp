#include "GenerationInputs.h"

#include "AddOnLoader.h"
#include "Design.h"
#include "GenerationError.h"

#include <Desktop.h>
#include <ValueRules.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <set>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHashBlock = 64 * 1024;

// The file the code at `address` was loaded from.
std::string objectOf(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        throw GenerationError("cannot find the library the generation runs on");
    std::error_code error;
    const fs::path path = fs::canonical(info.dli_fname, error);
    return error ? std::string(info.dli_fname) : path.string();
}

std::string hexOf(const XXH128_hash_t& hash) {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : canonical.digest) {
        text += digits[byte >> 4];
        text += digits[byte & 0xf];
    }
    return text;
}

}  // namespace

std::vector<std::string> GenerationInputs::of(
    const Design& design, const AddOnLoader& addOns, const std::string& finalFolder) {
    std::vector<std::string> lines;
    std::set<std::string> kinds;
    for (const ComponentDesign& component : design.components)
        kinds.insert(component.kind);
    for (const std::string& kind : kinds) {
        const LoadedAddOn* addOn = addOns.find(kind);
        if (addOn == nullptr)
            continue;
        const std::string path = addOn->path().string();
        lines.push_back("input " + contentHash(path) + " add-on:" + kind + " " + path);
    }
    // A function of each library stands for it; the executable is the process's own.
    for (const std::string& library :
        {objectOf(reinterpret_cast<const void*>(&TValueRules::MemberNameProblem)),
            objectOf(reinterpret_cast<const void*>(&BDesktop::Default))})
        lines.push_back("input " + contentHash(library) + " library " + library);
    const std::string executable = fs::read_symlink("/proc/self/exe").string();
    lines.push_back("input " + contentHash(executable) + " executable " + executable);
    lines.push_back("option out " + finalFolder);
    return lines;
}

std::string GenerationInputs::contentHash(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw GenerationError(path + ": cannot read: " + std::strerror(errno));
    // Read block by block into one buffer that stays in the processor's cache: mapping the file
    // instead costs page tables for all of it, made and torn down, more than the hash itself.
    // On the stack, whose pages stay from one file to the next.
    std::array<char, kHashBlock> block;
    XXH3_state_t state;
    XXH3_128bits_reset(&state);
    for (;;) {
        const ssize_t count = read(fd, block.data(), block.size());
        if (count == 0)
            break;
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const std::string why = std::strerror(errno);
            close(fd);
            throw GenerationError(path + ": cannot read: " + why);
        }
        XXH3_128bits_update(&state, block.data(), static_cast<std::size_t>(count));
    }
    close(fd);
    return hexOf(XXH3_128bits_digest(&state));
}
