// find_string_last/1000: FindString of the last of 1000 string fields, beside map_lookup/1000, a
// lookup of the same name in an std::unordered_map of the same names; flatten/200 and
// unflatten/200: a message of 200 fields of mixed types flattened into a buffer and read back,
// beside memcpy/200, a copy of its flattened size.
#include "BenchSupport.h"

#include <Message.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

std::string FieldName(int index) {
    return "Window " + std::to_string(index) + "_Frame";
}

BMessage StringFields(int count) {
    BMessage message('bnch');
    for (int i = 0; i < count; i++)
        message.AddString(FieldName(i).c_str(), ("value " + std::to_string(i)).c_str());
    return message;
}

void FindStringLast(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const BMessage message = StringFields(count);
    const std::string last = FieldName(count - 1);
    for (auto _ : state) {
        const char* found = nullptr;
        if (message.FindString(last.c_str(), &found) != B_OK) {
            state.SkipWithError("the last field was not found");
            break;
        }
        benchmark::DoNotOptimize(found);
    }
}

void MapLookup(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::unordered_map<std::string, std::string> map;
    for (int i = 0; i < count; i++)
        map.emplace(FieldName(i), "value " + std::to_string(i));
    const std::string last = FieldName(count - 1);
    for (auto _ : state) {
        // Built from the C text each time, as a lookup by a const char* name would be.
        auto found = map.find(std::string(last.c_str()));
        benchmark::DoNotOptimize(found);
    }
}

// The option store's kind of content: floats, with strings, ints and bools among them.
BMessage MixedFields(int count) {
    BMessage message('pref');
    for (int i = 0; i < count; i++) {
        const std::string name = FieldName(i);
        switch (i % 4) {
            case 0:
                message.AddString(name.c_str(), "a value of some length");
                break;
            case 1:
                message.AddInt32(name.c_str(), i);
                break;
            case 2:
                message.AddBool(name.c_str(), i % 3 == 0);
                break;
            default:
                message.AddFloat(name.c_str(), i * 0.5f);
        }
    }
    return message;
}

void Flatten(benchmark::State& state) {
    const BMessage message = MixedFields(static_cast<int>(state.range(0)));
    std::vector<char> buffer(message.FlattenedSize());
    for (auto _ : state) {
        if (message.Flatten(buffer.data(), buffer.size()) != B_OK) {
            state.SkipWithError("flattening failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}

void Unflatten(benchmark::State& state) {
    const BMessage message = MixedFields(static_cast<int>(state.range(0)));
    std::vector<char> buffer(message.FlattenedSize());
    message.Flatten(buffer.data(), buffer.size());
    BMessage read;
    for (auto _ : state) {
        if (read.Unflatten(buffer.data(), buffer.size()) != B_OK) {
            state.SkipWithError("unflattening failed");
            break;
        }
        benchmark::DoNotOptimize(&read);
    }
}

void MemoryCopy(benchmark::State& state) {
    const BMessage message = MixedFields(static_cast<int>(state.range(0)));
    std::vector<char> from(message.FlattenedSize());
    message.Flatten(from.data(), from.size());
    std::vector<char> to(from.size());
    for (auto _ : state) {
        memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(FindStringLast)->Name("find_string_last")->Arg(1000)->UseRealTime();
BENCHMARK(MapLookup)->Name("map_lookup")->Arg(1000)->UseRealTime();
BENCHMARK(Flatten)->Name("flatten")->Arg(200)->UseRealTime();
BENCHMARK(Unflatten)->Name("unflatten")->Arg(200)->UseRealTime();
BENCHMARK(MemoryCopy)->Name("memcpy")->Arg(200)->UseRealTime();

int main(int argc, char** argv) {
    return bench::RunQuietly(argc, argv);
}
