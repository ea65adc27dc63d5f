// Regenerating from the record only the components that an edit changed gives, byte for byte,
// the files that a whole run of the edited design gives: seeded random edits of small designs,
// each checked against a whole run.
#include "HostTestSupport.h"

#include <AddOnLoader.h>
#include <DesignReader.h>
#include <ProjectRecord.h>
#include <Report.h>
#include <SplicedGeneration.h>
#include <StagedGeneration.h>
#include <SyncScope.h>
#include <TraceRedirect.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace hosttest;

// Texts that hold the words the generators' markers look for, and plain ones.
const std::vector<std::string> kLabels = {"Volume", "Bass", "::AttachedToWindow { BView",
    "switch defaut", "#ifndef #define", "class X { public: };", "Slider"};

struct Slider {
    std::string name;
    int left, top, width, height;
    std::map<std::string, std::string> properties;
};

// A small design and the edits a user makes to it, drawn from a seed.
class EditedDesign {
public:
    explicit EditedDesign(unsigned seed) : random_(seed) {
        const int count = 4 + draw(5);
        for (int i = 0; i < count; i++) {
            Slider slider{"S" + std::to_string(i), draw(200), 10 + 45 * i, 100 + draw(100), 30,
                {{"Label", pick(kLabels)}}};
            if (draw(4) != 0)
                slider.properties["Message"] = freshMessage();
            sliders_.push_back(slider);
        }
    }

    // The document; `spaced` writes the same design with other white space.
    std::string json(bool spaced = false) const {
        const std::string gap = spaced ? "\n   " : " ";
        std::string text = "{\"container\": {\"class\": \"TEditView\", \"frame\": [0, 0, 400, " +
                           std::to_string(20 + 45 * sliders_.size()) + "]},\n\"components\": [";
        for (std::size_t i = 0; i < sliders_.size(); i++) {
            const Slider& s = sliders_[i];
            text += std::string(i ? "," : "") + "\n{\"kind\": \"TSliderComponent\"," + gap +
                    "\"name\": \"" + s.name + "\", \"frame\": [" + std::to_string(s.left) + ", " +
                    std::to_string(s.top) + ", " + std::to_string(s.left + s.width) + ", " +
                    std::to_string(s.top + s.height) + "], \"properties\": {";
            const char* comma = "";
            for (const auto& [name, value] : s.properties) {
                text += comma + ("\"" + name + "\": \"" + value + "\"");
                comma = ", ";
            }
            text += "}}";
        }
        return text + "]}\n";
    }

    // Edits one slider, or two; true when only lines that stood before change (no message is
    // given to a slider that had none, which adds lines).
    bool edit() {
        bool replacesLines = editOne(sliders_[draw(sliders_.size())]);
        if (draw(3) == 0)
            replacesLines = editOne(sliders_[draw(sliders_.size())]) && replacesLines;
        return replacesLines;
    }

private:
    bool editOne(Slider& slider) {
        switch (draw(6)) {
        case 0:
            slider.left = draw(200);
            slider.top += draw(11) - 5;
            return true;
        case 1:
            slider.width = 100 + draw(150);
            slider.height = 20 + draw(20);
            return true;
        case 2:
            slider.properties["Label"] = pick(kLabels);
            return true;
        case 3:
            slider.properties["Minimum"] = std::to_string(draw(50));
            slider.properties["Maximum"] = std::to_string(50 + draw(100));
            return true;
        case 4:
            slider.properties["ThumbType"] = draw(2) ? "B_TRIANGLE_THUMB" : "B_BLOCK_THUMB";
            return true;
        default: {
            // A new constant, or none.
            const bool had = slider.properties.count("Message") > 0;
            if (had && draw(3) == 0) {
                slider.properties.erase("Message");
                return true;
            }
            slider.properties["Message"] = freshMessage();
            return had;
        }
        }
    }

    std::string freshMessage() { return "MSG_" + std::to_string(1000 + messages_++); }
    int draw(std::size_t below) { return static_cast<int>(random_() % below); }
    std::string pick(const std::vector<std::string>& texts) { return texts[draw(texts.size())]; }

    std::mt19937 random_;
    std::vector<Slider> sliders_;
    int messages_ = 0;
};

class SplicedGenerationTest : public testing::Test {
protected:
    // A whole run of `text` into a fresh folder.
    SplicedGeneration::Files whole(const std::string& text) {
        const fs::path into = folder_ / ("whole" + std::to_string(runs_++));
        fs::create_directory(into);
        const DesignReader document = DesignReader::fromText(text, "design.json");
        SplicedGeneration::Files files;
        {
            const TraceRedirect discarded("");
            TSyncScope once;
            files.names = StagedGeneration(document, loader_, into, kFinal, report_).run();
        }
        for (const std::string& name : files.names)
            files.content[name] = ReadFile(into / name);
        return files;
    }

    // The record of a run of `text` that gave `files`.
    ProjectRecord recordOf(const SplicedGeneration::Files& files, const std::string& text) {
        const fs::path at = folder_ / ("record" + std::to_string(runs_++));
        EXPECT_TRUE(ProjectRecord::write(at, files.content, text));
        return ProjectRecord(at);
    }

    std::optional<SplicedGeneration::Files> spliced(
        const ProjectRecord& record, const std::string& text) {
        const fs::path scratch = folder_ / ("part" + std::to_string(runs_++));
        fs::create_directory(scratch);
        const DesignReader document = DesignReader::fromText(text, "design.json");
        const TraceRedirect discarded("");
        return SplicedGeneration(document, loader_, kFinal, report_).from(record, scratch);
    }

    static constexpr const char* kFinal = "/projects/edit/";
    TempFolder folder_;
    AddOnLoader loader_{std::vector<fs::path>{fs::path(SLIDER_ADDON_PATH).parent_path()}};
    const Report report_{stdout, Verbosity::quiet};
    int runs_ = 0;
};

TEST_F(SplicedGenerationTest, EverySplicedRegenerationEqualsAWholeRunOfTheEditedDesign) {
    for (unsigned seed = 1; seed <= 12; seed++) {
        EditedDesign design(seed);
        std::string text = design.json();
        SplicedGeneration::Files last = whole(text);
        for (int step = 0; step < 6; step++) {
            const ProjectRecord record = recordOf(last, text);
            const bool replacesLines = design.edit();
            // Every other step the record is one that a splice made.
            text = design.json(step % 3 == 2);
            const SplicedGeneration::Files expected = whole(text);
            const std::optional<SplicedGeneration::Files> got = spliced(record, text);
            EXPECT_EQ(got.has_value(), replacesLines) << "seed " << seed << " step " << step;
            if (got) {
                EXPECT_EQ(got->names, expected.names);
                for (const auto& [name, content] : expected.content)
                    EXPECT_EQ(got->content.at(name), content)
                        << "seed " << seed << " step " << step << " " << name << "\n" << text;
            }
            last = got.value_or(expected);
        }
    }
}

// What a whole run gives only as a whole: a design whose other parts changed, whose components
// are held in others or dragged, or that changed in more than half of its components.
TEST_F(SplicedGenerationTest, ChangesBeyondTheComponentsOwnLinesAreLeftToAWholeRun) {
    const std::string one = "{\"kind\": \"TSliderComponent\", \"name\": \"A\", \"frame\": "
                            "[10, 10, 200, 40], \"properties\": {\"Label\": \"a\"}}";
    const std::string two = "{\"kind\": \"TSliderComponent\", \"name\": \"B\", \"frame\": "
                            "[10, 60, 200, 90], \"properties\": {\"Label\": \"b\"}";
    auto design = [&](const std::string& container, const std::string& first,
                      const std::string& second) {
        return "{\"container\": {\"class\": \"" + container +
               "\", \"frame\": [0, 0, 300, 200]}, \"components\": [" + first + ", " + second +
               "]}";
    };
    const std::string base = design("TOne", one, two + "}");
    const ProjectRecord record = recordOf(whole(base), base);
    EXPECT_FALSE(spliced(record, design("TOne", one, two + ", \"drop\": [10, 70]}")));
    EXPECT_FALSE(spliced(record, design("TTwo", one, two + "}")));
    std::string both = design("TOne", one, two + "}");
    both.replace(both.find("\"a\""), 3, "\"c\"");
    both.replace(both.find("\"b\""), 3, "\"d\"");
    EXPECT_FALSE(spliced(record, both));
    both.replace(both.find("\"d\""), 3, "\"b\"");
    EXPECT_TRUE(spliced(record, both));
}

}  // namespace
