#include "StagedGeneration.h"

#include "AddOnLoader.h"
#include "ComponentRules.h"
#include "DesignReader.h"
#include "DragPress.h"
#include "GenerationError.h"
#include "HostText.h"
#include "LoadedAddOn.h"
#include "ReplaySession.h"
#include "SkeletonWriter.h"

#include <CodeGenerator.h>
#include <Credits.h>
#include <Component.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;
using Pointer = DesignReader::Pointer;

namespace {

std::string pointText(BPoint point) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", point.x, point.y);
    return text;
}

}  // namespace

StagedGeneration::StagedGeneration(const DesignReader& document, const AddOnLoader& addOns,
    fs::path folder, std::string finalFolder, const Report& report,
    std::optional<Preview> preview)
    : document_(document), addOns_(addOns), folder_(std::move(folder)),
      finalFolder_(std::move(finalFolder)), report_(report), preview_(std::move(preview)),
      credited_(&document.design()) {}

std::vector<std::string> StagedGeneration::run() {
    const Design& design = document_.design();
    TSkeletonWriter writer(design, folder_, credit(), author());
    if (!writer.WriteAll())
        throw GenerationError(folder_.string() + ": cannot write the project's skeleton files");
    std::optional<ReplaySession> own;
    ReplaySession& session = shared_ ? *shared_ : own.emplace(design);
    std::vector<TComponent*> components = placeAll(session);
    if (preview_)
        writePreview(session, components);
    generateAll(session, writer, components);
    if (shared_)
        shared_->clear();
    if (!writer.InsertionMakeFile(writer.MakeFile(), writer.SourceName().c_str()))
        throw GenerationError(
            std::string(TSkeletonWriter::kMakeFileName) + ": the source list was not found");
    return {design.containerClass + ".h", writer.SourceName(), TSkeletonWriter::kMakeFileName,
        writer.ApplicationSourceName()};
}

// The credits of the add-ons whose components the design holds, each once, in design order.
std::string StagedGeneration::credit() const {
    return joined(addOnTexts(LoadedAddOn::kCreditPosition));
}

// The framework's makers, then those of the other add-ons the design uses (their notices).
std::string StagedGeneration::author() const {
    std::vector<std::string> authors = {kAuthorText};
    for (const std::string& notice : addOnTexts(LoadedAddOn::kNoticePosition)) {
        if (notice != kNoticeText)
            authors.push_back(notice);
    }
    return joined(authors);
}

std::vector<std::string> StagedGeneration::addOnTexts(std::size_t position) const {
    std::vector<std::string> texts;
    for (const ComponentDesign& entry : credited_->components) {
        const std::string& text = addOns_.find(entry.kind)->texts()[position];
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
    }
    return texts;
}

// Components are placed in batches, each ending at a component dropped somewhere: its drag
// comes before the next component is made, as a user would do it.
std::vector<TComponent*> StagedGeneration::placeAll(ReplaySession& session) {
    std::vector<TComponent*> components;
    const std::vector<ComponentDesign>& entries = document_.design().components;
    while (components.size() < entries.size()) {
        std::size_t first = components.size();
        std::vector<ReplaySession::Placement> batch;
        for (std::size_t i = first; i < entries.size(); i++) {
            batch.push_back({addOns_.find(entries[i].kind), &entries[i]});
            if (entries[i].dropPoint)
                break;
        }
        std::vector<TComponent*> placed = session.place(batch);
        components.insert(components.end(), placed.begin(), placed.end());
        for (std::size_t i = first; i < components.size(); i++)
            placeOne(session, i, components[i]);
        if (placed.size() < batch.size()) {
            const ComponentDesign& entry = entries[components.size()];
            throw GenerationError(
                "the add-on of " + entry.kind + " made no component for " + entry.name);
        }
    }
    return components;
}

void StagedGeneration::placeOne(ReplaySession& session, std::size_t index, TComponent* component) {
    const ComponentDesign& entry = document_.design().components[index];
    const Pointer& at = document_.componentAt(index);
    if (entry.dropPoint) {
        // The press that starts the drag must land on the component, which the design view
        // shows only inside its bounds, and a holding component inside its own.
        BPoint press = session.pressPoint(component);
        std::vector<PressHolder> holders;
        for (TComponent* holder = component->fParent; holder != nullptr; holder = holder->fParent)
            holders.push_back({holder->fName, session.frameOf(holder)});
        holders.push_back({kContainerHolder, document_.design().containerFrame});
        std::string refusal = dragPressRefusal(press, holders);
        if (refusal.empty() && !session.onScreen(component, press))
            refusal = "the drag would press on the placed component at " + pointText(press) +
                      ", off the virtual desktop's screen in the design window";
        if (!refusal.empty())
            throw document_.errorAt(at / "drop", refusal);
        // A drop on a component (its own frame included) goes up the view chain to the design
        // view; only the screen's edge stops the pointer.
        if (!session.onScreen(component, *entry.dropPoint))
            throw document_.errorAt(
                at / "drop", pointText(*entry.dropPoint) +
                                 " lies off the virtual desktop's screen in the design window");
        if (!session.drag(component, *entry.dropPoint))
            throw GenerationError("the drag of " + entry.name + " to " +
                                  pointText(*entry.dropPoint) + " did not reach the design view");
    }

    // Asking the tool window costs a round trip to its thread, for lines only a verbose report
    // shows.
    if (!report_.verbose())
        return;
    report_.detail("component " + entry.name + " (" + entry.kind + ")");
    for (const auto& [name, value] : session.properties(component))
        report_.detail("  " + name + " = " + value);
}

void StagedGeneration::writePreview(
    ReplaySession& session, const std::vector<TComponent*>& components) {
    const Design& design = document_.design();
    TComponent* selected = components.empty() ? nullptr : components.back();
    for (std::size_t i = 0; i < components.size(); i++) {
        if (design.components[i].name == design.selected)
            selected = components[i];
    }
    status_t status = session.writePreview(selected, preview_->staging.string());
    if (status != B_OK)
        throw GenerationError(preview_->target.string() + ": cannot write the preview (status " +
                              std::to_string(status) + ")");
}

void StagedGeneration::generateAll(
    ReplaySession& session, TSkeletonWriter& writer, const std::vector<TComponent*>& components) {
    std::string text = finalFolder_;
    TFileRW* source = writer.Source();
    source->RefreshSize();
    off_t sourceSize = source->fSize;
    // Each component's lines go above those of the components generated before it, so going
    // backwards leaves the files in the design's order.
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        TComponent* component = *it;
        bool messageCode = true;
        std::string name;
        session.withDesignLocked([&] {
            name = component->fName;
            component->Generate(text.data(), writer.Header(), source);
            if (ComponentRules::sendsMessages(*component) && component->fCodeGenerator)
                messageCode = component->fCodeGenerator->InsertionMessageReceived(
                    writer.Header(), source);
        });
        // Insertions keep the size they leave; only code written otherwise needs the file
        // asked, through the object, which knows the size of the bytes it holds back.
        if (source->fSize == sourceSize)
            source->RefreshSize();
        const off_t size = source->fSize;
        if (size == sourceSize)
            throw GenerationError(
                "component " + name + " wrote no code into " + writer.SourceName());
        sourceSize = size;
        if (!messageCode)
            throw GenerationError("component " + name + " could not write its message code into " +
                                  writer.SourceName());
    }
}
