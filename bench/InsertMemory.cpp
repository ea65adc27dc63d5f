// insert_memory: the peak extra memory of one insertion near the start of a 64 MiB file, through
// the whole path a generator takes (rescan, reopen, insert). Two views of "extra": the bytes
// the heap holds beyond what it held before (every malloc of the process is counted here), and
// the growth of the resident set past what it was (which also sees mappings); the figure is the
// larger of the two. The file lives in tmpfs: memory, not the disk, is measured.
#include "BenchSupport.h"

#include <CodeGenerator.h>
#include <FileRW.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <malloc.h>
#include <string>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* block);
}

namespace {

// The heap's live bytes and their high-water mark, kept by the allocation functions below.
std::atomic<int64_t> gLive{0};
std::atomic<int64_t> gPeak{0};

void* Counted(void* block) {
    if (block != nullptr) {
        int64_t live = gLive += malloc_usable_size(block);
        int64_t peak = gPeak.load(std::memory_order_relaxed);
        while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {}
    }
    return block;
}

void Uncount(void* block) {
    if (block != nullptr)
        gLive -= malloc_usable_size(block);
}

}  // namespace

// Every allocation of the process, the framework's and the standard library's included, goes
// through these and so is counted.
extern "C" {
void* malloc(size_t size) noexcept {
    return Counted(__libc_malloc(size));
}
void* calloc(size_t count, size_t size) noexcept {
    return Counted(__libc_calloc(count, size));
}
void* realloc(void* block, size_t size) noexcept {
    Uncount(block);
    void* moved = __libc_realloc(block, size);
    // A failed realloc keeps the old block.
    return Counted(moved != nullptr || size == 0 ? moved : block);
}
void free(void* block) noexcept {
    Uncount(block);
    __libc_free(block);
}
void* memalign(size_t alignment, size_t size) noexcept {
    return Counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
    return Counted(__libc_memalign(alignment, size));
}
void* valloc(size_t size) noexcept {
    return Counted(__libc_valloc(size));
}
void* pvalloc(size_t size) noexcept {
    return Counted(__libc_pvalloc(size));
}
int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
    *block = Counted(__libc_memalign(alignment, size));
    return *block != nullptr || size == 0 ? 0 : ENOMEM;
}
}

namespace {

namespace fs = std::filesystem;

const off_t kFileSize = 64 << 20;
const std::string kText =
    "\tBRect ARectVolume(10.000000,10.000000,160.000000,40.000000);\n"
    "\tVolume = new BSlider(ARectVolume,\"Volume\",\"Volume\",new BMessage(MSG_VOLUME),0,100,"
    "B_BLOCK_THUMB,B_FOLLOW_LEFT | B_FOLLOW_TOP,B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);\n"
    "\tAddChild(Volume);\n";

// A source file of kFileSize bytes whose second line opens the constructor's body.
void WriteLargeSource(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "BenchView::BenchView(BRect frame)\n{\n";
    const std::string line = "\tSetViewColor(216, 216, 216); // filler\n";
    for (off_t size = 36; size < kFileSize; size += line.size())
        out << line;
}

// A value in kB from /proc/self/status.
int64_t StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    int64_t value = 0;
    while (status >> name) {
        if (name == field && status >> value)
            return value;
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

// Lets VmHWM restart from the current resident set.
bool ResetResidentPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

void InsertMemory(benchmark::State& state) {
    bench::ScratchFolder folder(bench::TmpfsFolder(), "insert-memory");
    const fs::path path = folder.Path() / "Large.cpp";
    WriteLargeSource(path);
    TCodeGenerator generator(false);
    int64_t heapPeak = 0;
    int64_t residentPeak = 0;
    for (auto _ : state) {
        TFileRW file(path.c_str());
        if (!ResetResidentPeak()) {
            state.SkipWithError("cannot reset the resident-set peak");
            break;
        }
        const int64_t residentBefore = StatusKiB("VmRSS:");
        const int64_t liveBefore = gLive.load();
        gPeak = liveBefore;
        bool inserted = generator.AddInFunctionPlus(&file, "{", "{", nullptr, kText.c_str());
        heapPeak = std::max(heapPeak, gPeak.load() - liveBefore);
        residentPeak = std::max(residentPeak, (StatusKiB("VmHWM:") - residentBefore) * 1024);
        if (!inserted) {
            state.SkipWithError("the insertion found no place");
            break;
        }
    }
    state.counters["heap_bytes"] = static_cast<double>(heapPeak);
    state.counters["resident_bytes"] = static_cast<double>(residentPeak);
    state.counters["peak_bytes"] = static_cast<double>(std::max(heapPeak, residentPeak));
}

}  // namespace

BENCHMARK(InsertMemory)->Name("insert_memory")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::RunQuietly(argc, argv);
}
