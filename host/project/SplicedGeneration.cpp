#include "SplicedGeneration.h"

#include "AddOnLoader.h"
#include "DesignReader.h"
#include "FileText.h"
#include "GenerationError.h"
#include "InputError.h"
#include "LineHunks.h"
#include "LoadedAddOn.h"
#include "ReplaySession.h"
#include "StagedGeneration.h"

#include <Component.h>
#include <PropertyTable.h>
#include <SyncScope.h>

#include <algorithm>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

using Json = DesignReader::Json;

// The fields of a document besides its components and its selection.
const char* const kSkeletonFields[] = {"container", "program", "window"};

// Whether `a` and `b` hold the same value at `key`, or neither holds one.
bool sameField(const Json& a, const Json& b, const char* key) {
    const auto x = a.find(key), y = b.find(key);
    if (x == a.end() || y == b.end())
        return (x == a.end()) == (y == b.end());
    return *x == *y;
}

// The text of the lines [first, first + count) of `lines`, which lie one after the other.
std::string_view runOf(const LineHunks::Lines& lines, std::size_t first, std::size_t count) {
    if (count == 0)
        return {};
    const std::string_view& last = lines[first + count - 1];
    return {lines[first].data(),
        static_cast<std::size_t>(last.data() + last.size() - lines[first].data())};
}

// Where in `text` the whole lines `run` stand, if they stand there exactly once.
std::optional<std::size_t> onlyPlace(std::string_view text, std::string_view run) {
    std::optional<std::size_t> place;
    for (std::size_t at = text.find(run); at != std::string_view::npos;
         at = text.find(run, at + 1)) {
        const bool lineStart = at == 0 || text[at - 1] == '\n';
        // A last line without its line end is the last of `text` too.
        const bool lineEnd = run.back() == '\n' || at + run.size() == text.size();
        if (!lineStart || !lineEnd)
            continue;
        if (place)
            return std::nullopt;
        place = at;
    }
    return place;
}

// `recorded` with each run of lines that differs between `before` and `after` replaced where
// `recorded` holds it; nothing when a run stands there in no place or several, or is empty.
std::optional<std::string> splice(
    const std::string& recorded, const std::string& before, const std::string& after) {
    if (before == after)
        return recorded;
    const LineHunks::Lines old = LineHunks::of(before), now = LineHunks::of(after);
    const std::optional<std::vector<LineHunks::Hunk>> hunks = LineHunks::between(old, now);
    if (!hunks)
        return std::nullopt;
    struct Replacement {
        std::size_t at;
        std::size_t length;
        std::string_view by;
    };
    std::vector<Replacement> replacements;
    for (const LineHunks::Hunk& hunk : *hunks) {
        // Lines added between others of the skeleton have no place of their own to be found by.
        if (hunk.beforeCount == 0)
            return std::nullopt;
        const std::string_view run = runOf(old, hunk.before, hunk.beforeCount);
        const std::optional<std::size_t> at = onlyPlace(recorded, run);
        if (!at)
            return std::nullopt;
        replacements.push_back({*at, run.size(), runOf(now, hunk.after, hunk.afterCount)});
    }
    std::sort(replacements.begin(), replacements.end(),
        [](const Replacement& a, const Replacement& b) { return a.at < b.at; });
    std::string text;
    std::size_t next = 0;
    for (const Replacement& replacement : replacements) {
        if (replacement.at < next)
            return std::nullopt;  // two runs overlap
        text.append(recorded, next, replacement.at - next).append(replacement.by);
        next = replacement.at + replacement.length;
    }
    return text.append(recorded, next);
}

}  // namespace

SplicedGeneration::SplicedGeneration(const DesignReader& document, const AddOnLoader& addOns,
    std::string finalFolder, const Report& report)
    : document_(document), addOns_(addOns), finalFolder_(std::move(finalFolder)), report_(report) {}

std::optional<SplicedGeneration::Files> SplicedGeneration::from(
    const ProjectRecord& record, const fs::path& scratch) {
    if (record.state() != ProjectRecord::State::Intact)
        return std::nullopt;
    try {
        // Compared as the documents' values: what reads the same gives the same design.
        const Json before = Json::parse(record.design());
        const Json& now = document_.parsed();
        const std::optional<std::vector<std::size_t>> part = changed(before, now);
        if (!part || !ownCodeOnly())
            return std::nullopt;
        std::vector<std::string> names;
        {
            // As in a whole run: the files are read back here, the commit makes them durable.
            TSyncScope once;
            ReplaySession session(document_.design());
            generatePart(before, *part, scratch / "before", session);
            names = generatePart(now, *part, scratch / "after", session);
            if (once.WriteHeld() != B_OK)
                return std::nullopt;
        }
        Files files{names, {}};
        for (const std::string& name : names) {
            auto recorded = record.generated().find(name);
            const std::optional<std::string> old = fileText(scratch / "before" / name),
                                             made = fileText(scratch / "after" / name);
            if (recorded == record.generated().end() || !old || !made)
                return std::nullopt;
            std::optional<std::string> text = splice(recorded->second, *old, *made);
            if (!text)
                return std::nullopt;
            files.content[name] = std::move(*text);
        }
        if (files.content.size() != record.generated().size())
            return std::nullopt;
        return files;
    } catch (const Json::exception&) {
    } catch (const InputError&) {
    } catch (const GenerationError&) {}
    // A part that fails alone is left to the whole run, which reports it as it does.
    return std::nullopt;
}

std::optional<std::vector<std::size_t>> SplicedGeneration::changed(
    const Json& before, const Json& now) {
    // The skeletons are made of what stands beside the components (the selection only marks
    // a preview), and a document holds nothing else.
    for (const char* key : kSkeletonFields) {
        if (!sameField(before, now, key))
            return std::nullopt;
    }
    const Json &was = before.at("components"), &is = now.at("components");
    if (was.size() != is.size())
        return std::nullopt;
    std::vector<std::size_t> part;
    for (std::size_t i = 0; i < is.size(); i++) {
        for (const Json* component : {&was[i], &is[i]}) {
            if (component->contains("children") || component->contains("drop"))
                return std::nullopt;
        }
        if (!sameField(was[i], is[i], "kind") || !sameField(was[i], is[i], "name"))
            return std::nullopt;
        if (was[i] != is[i])
            part.push_back(i);
    }
    // Beyond half, generating the part twice costs as much as the whole.
    if (part.size() * 2 > is.size())
        return std::nullopt;
    return part;
}

bool SplicedGeneration::ownCodeOnly() const {
    std::set<std::string> kinds;
    for (const ComponentDesign& component : document_.design().components)
        kinds.insert(component.kind);
    for (const std::string& kind : kinds) {
        const LoadedAddOn* addOn = addOns_.find(kind);
        if (addOn == nullptr)
            return false;
        std::unique_ptr<TComponent> sample(
            addOn->instance("Sample", addOn->defaultClassName().c_str(), BRect(0, 0, 100, 30)));
        const TPropertyTable* table = sample ? sample->PropertyTable() : nullptr;
        if (table == nullptr || !table->CodeOfItsOwn())
            return false;
    }
    return true;
}

std::vector<std::string> SplicedGeneration::generatePart(const Json& document,
    const std::vector<std::size_t>& part, const fs::path& folder, ReplaySession& session) {
    // A document of the part: the same values, but only the part's components.
    Json json = Json::object();
    for (const char* key : kSkeletonFields) {
        if (document.contains(key))
            json[key] = document.at(key);
    }
    Json& components = json["components"] = Json::array();
    for (std::size_t index : part)
        components.push_back(document.at("components").at(index));
    const DesignReader partDocument = DesignReader::fromText(json.dump(), "part");
    fs::create_directories(folder);
    StagedGeneration generation(partDocument, addOns_, folder, finalFolder_, report_);
    generation.creditAddOnsOf(document_.design());
    generation.replayIn(session);
    return generation.run();
}
