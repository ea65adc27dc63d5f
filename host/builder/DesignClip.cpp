/*
 * Turns components into design text on the clipboard and back. copy() wraps them in a small design
 * with the source's container and program, so that the text can stand as a document; paste() reads
 * such text, checks it against the loaded add-ons and returns either the components or the reason
 * for refusing them.
 */
#include "DesignClip.h"

#include "DesignChecker.h"
#include "DesignReader.h"
#include "DesignWriter.h"
#include "InputError.h"

#include <Clipboard.h>
#include <Message.h>
#include <TypeConstants.h>

#include <algorithm>

namespace {

const char* const kText = "text/plain";

std::string clipboardText() {
    std::string text;
    if (!be_clipboard->Lock())
        return text;
    const void* bytes = nullptr;
    ssize_t size = 0;
    // The bytes belong to the clipboard's message, so they are copied before the unlock, by size,
    // as they need not end in a zero.
    if (be_clipboard->Data()->FindData(kText, B_MIME_TYPE, &bytes, &size) == B_OK)
        text.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
    be_clipboard->Unlock();
    return text;
}

// A Name edit renames the component as it is made: the name it ends with is the one to keep
// unique.
void takeNameEdit(ComponentDesign& component) {
    // A component "Slider1" with a Name edit of "Volume" becomes "Volume", and the edit is dropped
    // so that it cannot rename the component again later.
    auto edit = std::find_if(component.properties.begin(), component.properties.end(),
        [](const auto& property) { return property.first == "Name"; });
    if (edit == component.properties.end())
        return;
    component.name = edit->second;
    component.properties.erase(edit);
}

}  // namespace

void DesignClip::copy(const Design& source, std::vector<ComponentDesign> components) {
    Design clip;
    clip.containerClass = source.containerClass;
    clip.containerFrame = source.containerFrame;
    clip.program = source.program;
    clip.components = std::move(components);
    const std::string text = DesignWriter::text(clip);
    if (!be_clipboard->Lock())
        return;
    // The old content is cleared first, and the new text reaches other programs only with
    // Commit().
    be_clipboard->Clear();
    be_clipboard->Data()->AddData(
        kText, B_MIME_TYPE, text.data(), static_cast<ssize_t>(text.size()));
    be_clipboard->Commit();
    be_clipboard->Unlock();
}

DesignClip::Pasted DesignClip::paste(const AddOnLoader& addOns) {
    const std::string text = clipboardText();
    if (text.empty())
        return {{}, "the clipboard is empty"};
    Pasted pasted;
    try {
        const DesignReader document = DesignReader::fromText(text, "the clipboard");
        DesignChecker checker(document, addOns);
        // The first error refuses the whole paste; warnings let it through.
        for (const DesignProblem& problem : checker.problems()) {
            if (!problem.warning)
                return {{}, checker.line(problem)};
        }
        pasted.components = document.design().components;
    } catch (const InputError& error) {
        // Text that is no design ends up here, so the caller gets a refusal and not an exception.
        return {{}, std::string("the clipboard holds no design: ") + error.what()};
    }
    if (pasted.components.empty())
        pasted.refusal = "the design on the clipboard holds no components";
    for (ComponentDesign& component : pasted.components)
        takeNameEdit(component);
    return pasted;
}
