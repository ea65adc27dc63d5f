// An option store built on a preferences file of arbitrary bytes: every Get on every key it
// holds agrees with the message, a Set of each type either takes or raises and leaves the store
// as it was, and what ApplyUpdates writes reads back as the same store.
#include "FuzzCheck.h"

#include <BOption.h>
#include <GeneralException.h>
#include <MessageFields.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using fuzz_check::Require;
using fuzz_check::RequireSameFields;

namespace {

// The test writes this name under gSettings but gives BOption the bare name, so the two meet
// through XDG_CONFIG_HOME.
const char* const kFile = "Korvalint.prefs";

std::filesystem::path gSettings;

void RemoveSettings() {
    std::error_code ignored;
    std::filesystem::remove_all(gSettings, ignored);
}

// Serves as a snapshot: two equal strings mean that no field changed.
std::string Flattened(const BMessage& store) {
    std::string flat(store.FlattenedSize(), '\0');
    Require(store.Flatten(flat.data(), flat.size()) == B_OK, "store flattens");
    return flat;
}

void CheckGets(const BOption& store, const char* key) {
    // Each result starts at a value the getter must overwrite: true here, -1 for the number and a
    // non-null pointer for the text. A getter that leaves its result alone for a missing key is
    // thus caught.
    bool flag = true;
    store.GetBool(key, &flag);
    bool expectedFlag = false;
    store.FindBool(key, 0, &expectedFlag);
    Require(flag == (store.HasBool(key, 0) && expectedFlag), "GetBool agrees with the message");

    float number = -1;
    store.GetFloat(key, &number);
    float expectedNumber = 0;
    store.FindFloat(key, 0, &expectedNumber);
    // The bytes are compared because a NaN from the file is not equal to itself under ==.
    Require(store.HasFloat(key, 0) ? memcmp(&number, &expectedNumber, sizeof number) == 0
                                   : number == 0.0f,
        "GetFloat agrees with the message");

    // This pointer is only a mark and must not reach free; the checks below abort first if
    // GetString leaves it in place.
    char* text = reinterpret_cast<char*>(1);
    store.GetString(key, &text);
    const char* expectedText = nullptr;
    if (store.HasString(key, 0)) {
        Require(store.FindString(key, 0, &expectedText) == B_OK, "FindString of a string key");
        Require(text != nullptr && strcmp(text, expectedText) == 0, "GetString copies the text");
    } else {
        Require(text == nullptr, "GetString of a key without a string is null");
    }
    // The copy belongs to the caller, and freeing null does nothing.
    free(text);
}

// Runs one Set; a raise must leave every field as it was, a take must read back.
template <typename SetFunction, typename ReadBack>
void CheckSet(BOption& store, SetFunction set, ReadBack readsBack) {
    // Taken before the Set, since after a raise there is nothing else to compare the store with.
    const std::string before = Flattened(store);
    // Only GeneralException counts as a refusal; an exception of another type leaves the target
    // and ends the run as a crash.
    try {
        set();
    } catch (const GeneralException& error) {
        // rfind with position 0 tests the prefix alone, so "BOption::SetBool" and
        // "BOption::SetFloat" both pass.
        Require(error.fPlace.rfind("BOption::Set", 0) == 0, "raised by a Set");
        Require(Flattened(store) == before, "a raised Set changes nothing");
        return;
    }
    Require(readsBack(), "a Set that took reads back");
}

void CheckSetBool(BOption& store, const char* key) {
    CheckSet(
        store, [&] { store.SetBool(key, true); },
        [&] {
            // Starts as the opposite of what was set, so a getter that writes nothing fails the
            // check.
            bool value = false;
            store.GetBool(key, &value);
            return value;
        });
}

void CheckSetFloat(BOption& store, const char* key, float number) {
    CheckSet(
        store, [&] { store.SetFloat(key, number); },
        [&] {
            float value = 0;
            store.GetFloat(key, &value);
            return memcmp(&value, &number, sizeof value) == 0;
        });
}

void CheckSetString(BOption& store, const char* key) {
    // The key doubles as the value, which gives texts chosen by the fuzzer without taking more
    // input.
    CheckSet(
        store, [&] { store.SetString(key, key); },
        [&] {
            char* value = nullptr;
            store.GetString(key, &value);
            const bool same = value != nullptr && strcmp(value, key) == 0;
            free(value);
            return same;
        });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A settings directory of this process's own, in memory when the machine has one.
    std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real directory name.
    std::string pattern = (base / "korvalint-option-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr, "settings directory made");
    gSettings = pattern;
    // Must be set before the first BOption is built, or the store would look in the user's own
    // settings.
    setenv("XDG_CONFIG_HOME", gSettings.c_str(), 1);
    atexit(RemoveSettings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = gSettings / kFile;
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the store reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), size);

    BOption store(kFile);
    BMessage fromFile;
    if (fromFile.Unflatten(reinterpret_cast<const char*>(data), size) == B_OK)
        RequireSameFields(store, fromFile);
    else
        Require(store.IsEmpty() && store.what == 'pref', "unreadable file gives an empty store");

    // The names are copied out before any Set, so the loops do not walk a store that is changing
    // under them.
    std::vector<std::string> keys = FieldNames(store);
    // All Gets run before the first Set, so they judge the store as it was loaded.
    for (const std::string& key : keys)
        CheckGets(store, key.c_str());
    // Derived from the size so that the same input repeats the same run; 7 bytes give about
    // 2.3333, which has no exact binary form.
    const float number = static_cast<float>(size) / 3;
    for (const std::string& key : keys) {
        CheckSetBool(store, key.c_str());
        CheckSetFloat(store, key.c_str(), number);
        CheckSetString(store, key.c_str());
    }
    // Fixed keys let the three Sets run even when the file gave an empty store.
    CheckSetBool(store, "Fuzz_Bool");
    CheckSetFloat(store, "Fuzz_Float", number);
    CheckSetString(store, "Fuzz_String");

    // A write that fails promises nothing about the file, so only a successful one is read back.
    if (store.ApplyUpdates() == B_OK) {
        BOption reread(kFile);
        RequireSameFields(store, reread);
    }
    return 0;
}
