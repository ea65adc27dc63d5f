// The built SliderAddOn.so as the host loads it: by path, with symbols found by plain name.
#include "Command.h"

#include <AddOn.h>
#include <SliderComponent.h>

#include <Component.h>
#include <Credits.h>
#include <PropertyList.h>
#include <View.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

namespace {

// Each test opens the module for itself and closes it afterwards, so whatever a test gets from the
// module has to be released before TearDown.
class AddOnLoadingTest : public testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves the module's undefined functions at once, so a missing one fails here
        // and not at its first call. RTLD_LOCAL keeps its symbols out of the lookup of libraries
        // loaded later.
        fHandle = dlopen(SLIDER_ADDON_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(fHandle, nullptr) << dlerror();
    }

    void TearDown() override {
        // TearDown runs even when the assertion in SetUp has failed, and then there is no handle
        // to close.
        if (fHandle != nullptr)
            dlclose(fHandle);
    }

    // The cast cannot check the type, and an absent name gives null, so a caller asserts the
    // result before using it. For a variable the result is the variable's address.
    template <typename Function> Function Find(const char* name) {
        return reinterpret_cast<Function>(dlsym(fHandle, name));
    }

    void* fHandle = nullptr;
};

TEST_F(AddOnLoadingTest, PropertiesHandsOutEightSeparateCopies) {
    auto properties = Find<decltype(&Properties)>("Properties");
    ASSERT_NE(properties, nullptr);
    char* texts[8] = {};
    properties(
        &texts[0], &texts[1], &texts[2], &texts[3], &texts[4], &texts[5], &texts[6], &texts[7]);

    const char* expected[8] = {"New Slider", "New Slider", "1.0.0.0", "VIEW", "TSliderComponent",
        "ASliderComponent", kNoticeText, kCreditText};
    // The first two texts are equal, so comparing characters would not notice one buffer handed
    // out twice; eight distinct addresses do. The loop that frees them relies on this too.
    std::set<char*> distinct;
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i + 1);
        ASSERT_NE(texts[i], nullptr);
        EXPECT_EQ(strlen(texts[i]), strlen(expected[i]));
        EXPECT_STREQ(texts[i], expected[i]);
        // A copy, not the add-on's own text.
        EXPECT_NE(texts[i], expected[i]);
        distinct.insert(texts[i]);
    }
    EXPECT_EQ(distinct.size(), 8u);
    for (char* text : texts)
        free(text);
}

TEST_F(AddOnLoadingTest, InstanceMakesASliderDestroyedThroughItsComponentFace) {
    auto instance = Find<decltype(&Instance)>("Instance");
    ASSERT_NE(instance, nullptr);
    TSliderComponent parent("Panel", "TSliderComponent", BRect(0, 0, 10, 10), nullptr);
    TComponent* slider = instance("Volume", "TSliderComponent", BRect(10, 10, 20, 20), &parent);

    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->fName, "Volume");
    EXPECT_EQ(slider->fParent, static_cast<TComponent*>(&parent));
    // The rectangle passed is 10 wide and 10 high, yet the slider takes 150 by 30: right is 10 +
    // 150 = 160 and bottom 10 + 30 = 40.
    EXPECT_EQ(slider->fPropertyList->GetPropertyValue("Right"), "160.000000");
    ASSERT_NE(slider->fView, nullptr);
    EXPECT_EQ(slider->fView->Frame(), BRect(10, 10, 160, 40));

    testing::internal::CaptureStdout();
    // Deleting through the base pointer must run the slider's destructor and then the base's; each
    // prints a line.
    delete slider;
    fflush(stdout);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Destructor de TSliderComponent Name : Volume\n"), std::string::npos);
    EXPECT_NE(output.find("TComponent destructor\n"), std::string::npos);
}

TEST_F(AddOnLoadingTest, ExportsTheApiVersionAndTheSlidersDefaultClassName) {
    auto version = Find<const int32*>("AddOnApiVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(*version, KORVALINT_ADDON_API_VERSION);
    // The symbol is looked up as the characters themselves, so its address is already the text,
    // with no pointer to follow.
    auto className = Find<const char*>("AddOnDefaultClassName");
    ASSERT_NE(className, nullptr);
    EXPECT_STREQ(className, "BSlider");
}

// The module's dynamic symbol table, as nm shows it: only what KorvalintAddOn.h declares is its
// own.
TEST_F(AddOnLoadingTest, ExportsOnlyWhatTheAddOnHeaderDeclares) {
    const CommandResult nm =
        Execute(std::string("nm -D --defined-only --format=posix '") + SLIDER_ADDON_PATH + "'");
    // The shell exits with 127 when it cannot find a command, and the status from pclose must be
    // unpacked before that number can be read.
    if (WIFEXITED(nm.status) && WEXITSTATUS(nm.status) == 127)
        GTEST_SKIP() << "nm is not installed";
    ASSERT_EQ(nm.status, 0) << nm.output;

    std::set<std::string> names;
    std::istringstream lines(nm.output);
    // A line holds name, type and further columns: "Instance T 1a20 40" gives "Instance", and
    // getline drops the rest.
    for (std::string name, type, rest; lines >> name >> type && std::getline(lines, rest);) {
        // AddressSanitizer's indicator beside each exported variable is not the add-on's own.
        if (name.rfind("__odr_asan.", 0) != 0)
            names.insert(name);
    }
    EXPECT_EQ(names, (std::set<std::string>{
                         "AddOnApiVersion", "AddOnDefaultClassName", "Instance", "Properties"}))
        << nm.output;
}

}  // namespace
