// option_store: the read-modify-write of a preferences file of 200 float keys on the project's
// disk: build the store (reading the file), set every key, ApplyUpdates, then build a store
// anew and read every key back; option_store/tmpfs: the same in tmpfs, the code's own cost.
#include "BenchSupport.h"

#include <BOption.h>

#include <string>
#include <vector>

namespace {

const char* kFileName = "Bench.prefs";
const int kWindows = 50;  // four frame keys each: 200 keys

std::vector<std::string> FrameKeys() {
    std::vector<std::string> keys;
    for (int window = 0; window < kWindows; window++) {
        for (const char* edge : {"_Top", "_Bottom", "_Left", "_Right"})
            keys.push_back("Window " + std::to_string(window) + edge);
    }
    return keys;
}

bool WriteAll(const std::vector<std::string>& keys, float base) {
    BOption store(kFileName);
    for (size_t i = 0; i < keys.size(); i++)
        store.SetFloat(keys[i].c_str(), base + i);
    return store.ApplyUpdates() == B_OK;
}

bool ReadsBack(const std::vector<std::string>& keys, float base) {
    BOption store(kFileName);
    bool same = true;
    for (size_t i = 0; i < keys.size(); i++) {
        float value = -1;
        store.GetFloat(keys[i].c_str(), &value);
        same = same && value == base + i;
    }
    return same;
}

void OptionStore(benchmark::State& state, const std::filesystem::path& parent) {
    bench::ScratchFolder settings(parent, "settings");
    setenv("XDG_CONFIG_HOME", settings.Path().c_str(), 1);
    const std::vector<std::string> keys = FrameKeys();
    if (!WriteAll(keys, 0)) {
        state.SkipWithError("the first write failed");
        return;
    }
    float base = 0;
    for (auto _ : state) {
        base = base >= 1e6f ? 0 : base + 1000;  // floats stay exact
        if (!WriteAll(keys, base) || !ReadsBack(keys, base)) {
            state.SkipWithError("the store did not read back what it wrote");
            break;
        }
    }
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("option_store", OptionStore, bench::DiskFolder())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("option_store/tmpfs", OptionStore, bench::TmpfsFolder())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return bench::RunQuietly(argc, argv);
}
