// docs/design-format.md lists each loaded kind's own properties, defaults and rules as the
// add-ons' tables give them: the tables written out as the document's table must be what the
// document holds between its markers.
#include "HostTestSupport.h"

#include <AddOnLoader.h>
#include <Component.h>
#include <PropertyTable.h>
#include <TraceRedirect.h>

#include <memory>
#include <string>

namespace {

using namespace hosttest;

// A table cell: a "|" would end it.
std::string cell(const std::string& text) {
    std::string escaped;
    for (char c : text)
        escaped += c == '|' ? std::string("\\|") : std::string(1, c);
    return escaped;
}

std::string defaultText(const TPropertyEntry& entry) {
    if (entry.fDefault == nullptr && entry.fName == "ClassName")
        return "the class name";
    if (entry.fDefault == nullptr)
        return entry.fName == "Name" || entry.fName == "Label" ? "the name" : "empty";
    return *entry.fDefault == '\0' ? "empty" : "`" + cell(entry.fDefault) + "`";
}

// Whether every view's rows hold `entry` with its default and rule.
bool sharedByEveryView(const TPropertyEntry& entry) {
    static const TPropertyTable view = TPropertyTable::View({});
    const TPropertyEntry* shared = view.Find(entry.fName);
    return shared != nullptr && defaultText(*shared) == defaultText(entry) &&
           shared->RuleText() == entry.RuleText();
}

// The lines between "<!-- NAME -->" and "<!-- end of NAME -->".
std::string section(const std::string& document, const std::string& name) {
    const std::string begin = "<!-- " + name + " -->\n";
    const std::size_t from = document.find(begin);
    const std::size_t to = document.find("<!-- end of " + name + " -->");
    if (from == std::string::npos || to == std::string::npos || to < from)
        return std::string();
    return document.substr(from + begin.size(), to - from - begin.size());
}

class KindsTableTest : public testing::Test {
protected:
    std::unique_ptr<TComponent> make(const LoadedAddOn& addOn) {
        TraceRedirect discarded("");
        return std::unique_ptr<TComponent>(
            addOn.instance("Sample", addOn.defaultClassName().c_str(), BRect(0, 0, 100, 20)));
    }

    AddOnLoader loader_{std::vector<fs::path>{fs::path(SLIDER_ADDON_PATH).parent_path()}};
    const std::string document_ =
        ReadFile(fs::path(KORVALINT_SOURCE_DIR) / "docs/design-format.md");
};

TEST_F(KindsTableTest, EveryOtherKindsOwnRowsAreItsTables) {
    // The rows the slider's table is made of too (its rules are documented above it), which
    // are not written twice.
    const TPropertyTable standard =
        TPropertyTable::View({TPropertyTable::LabelEntry(), TPropertyEntry::Message("Message")});
    auto rule = [&](const TPropertyEntry& entry) {
        const TPropertyEntry* same = standard.Find(entry.fName);
        return same != nullptr && same->RuleText() == entry.RuleText() ? "as the slider's"
                                                                       : cell(entry.RuleText());
    };
    std::string table = "| Kind (class) | Property | Default | Accepts |\n|---|---|---|---|\n";
    int kinds = 0;
    for (const auto& addOn : loader_.addOns()) {
        if (addOn->kind() == "TSliderComponent")
            continue;
        std::unique_ptr<TComponent> component = make(*addOn);
        ASSERT_NE(component->PropertyTable(), nullptr) << addOn->kind();
        std::string first = "`" + addOn->kind() + "` (`" + addOn->defaultClassName() + "`)";
        for (const TPropertyEntry& entry : component->PropertyTable()->Entries()) {
            if (sharedByEveryView(entry))
                continue;
            table += "| " + first + " | `" + entry.fName + "` | " + defaultText(entry) + " | " +
                     rule(entry) + " |\n";
            first.clear();
        }
        kinds++;
    }
    EXPECT_GE(kinds, 9);
    EXPECT_EQ(section(document_, "the kinds' own rows"), table) << table;
}

}  // namespace
