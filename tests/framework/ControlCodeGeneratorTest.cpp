// Two controls written by the shared generator into a container's skeleton: one include for
// both, then each one's member, construction, target, constant and case, from its table.
#include <TempDir.h>

#include <Button.h>
#include <ControlCodeGenerator.h>
#include <FileRW.h>
#include <MessageCodes.h>
#include <ViewComponent.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The raw text starts right after the parenthesis, so #ifndef is the file's first line, and it
// ends without a line end. Written constants and includes land below the #define line, members
// below "public:".
const char* const kHeader = R"(#ifndef PANEL_H
#define PANEL_H

class TPanel : public BView {
public:
	TPanel(BRect frame);
};

#endif)";

// Each place the generator writes to appears here once: the constructor's opening brace, the BView
// call in AttachedToWindow and the default line of the switch.
const char* const kSource = R"(TPanel::TPanel(BRect frame)
{
}

void TPanel::AttachedToWindow()
{
	BView::AttachedToWindow();
}

void TPanel::MessageReceived(BMessage* message)
{
	switch (message->what) {
		default: // defaut
			BView::MessageReceived(message);
	}
}
)";

// Both buttons share this one table, built on the first call. B_CONTROL_OFF is the value a button
// shows when a test sets none, as Quiet does.
const TPropertyTable& PanelTable() {
    static const TPropertyTable table = TPropertyTable::Control(
        {TPropertyEntry::Enumeration("Value", "B_CONTROL_OFF", TValueRules::ControlValues())});
    return table;
}

class Button : public TViewComponent<BButton> {
public:
    // The first list gives the constructor's arguments after the rectangle, in that order. Each
    // pair in the second gives a setter call on the named property, so {"SetValue", "Value"}
    // becomes Apply->SetValue(B_CONTROL_ON).
    Button(const char* name, BRect frame)
        : TViewComponent(PanelTable(), name, "BButton", frame, nullptr, nullptr, nullptr) {
        fCodeGenerator = new TControlCodeGenerator(this, "BButton", "Button.h",
            {"Name", "Label", "Message", "ResizingMode", "Flags"}, {{"SetValue", "Value"}, {"SetLabel", "Label"}});
    }
};

class ControlCodeGeneratorTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(fFolder / "Panel.h", kHeader);
        WriteFile(fFolder / "Panel.cpp", kSource);
    }

    // Both components' code, as the host writes it: each one whole, then its message.
    void Generate() {
        TFileRW header((fFolder / "Panel.h").c_str());
        TFileRW source((fFolder / "Panel.cpp").c_str());
        // The order shows in the result. Each insertion goes directly below its marker and pushes
        // earlier ones down, so Quiet, generated second, ends up above Apply.
        for (Button* button : {&fApply, &fQuiet}) {
            std::string text;
            button->Generate(text.data(), &header, &source);
            // The result tells whether a case was written. It comes after Generate because the
            // case is a separate step.
            fPlaced.push_back(button->fCodeGenerator->InsertionMessageReceived(&header, &source));
        }
    }

    TempDir fFolder;
    // The two rectangles differ in top and bottom only, and come back as the ARect literals in the
    // expected constructor.
    Button fApply{"Apply", BRect(10, 10, 100, 34)};
    Button fQuiet{"Quiet", BRect(10, 40, 100, 64)};
    std::vector<bool> fPlaced;
};

TEST_F(ControlCodeGeneratorTest, WritesEachControlFromItsTableAndTheIncludeOnce) {
    // Properties must be set before Generate, which reads them. The quotes in the label check that
    // text is escaped when it becomes a C++ literal.
    fApply.fPropertyList->SetPropertyValue("Message", "MSG_APPLY");
    fApply.fPropertyList->SetPropertyValue("Label", "Apply \"all\"");
    fApply.fPropertyList->SetPropertyValue("Value", "B_CONTROL_ON");
    Generate();

    // Quiet has no Message, so it gets no case and its insertion reports false.
    EXPECT_EQ(fPlaced, (std::vector<bool>{true, false}));
    // The constant's value is the last four characters of the name: MSG_APPLY gives 'PPLY'. The
    // include stands once although both controls ask for it.
    EXPECT_EQ(ReadFile(fFolder / "Panel.h"), R"(#ifndef PANEL_H
#define PANEL_H
#define MSG_APPLY 'PPLY'
#include <Button.h>

class TPanel : public BView {
public:
		BButton *Quiet;
		BButton *Apply;
	TPanel(BRect frame);
};

#endif)");
    // Quiet's missing message turns into NULL and leaves it without a SetTarget line. SetTarget
    // for Apply goes before the BView call, and the case goes above default, so the existing lines
    // keep their order.
    EXPECT_EQ(ReadFile(fFolder / "Panel.cpp"), R"(TPanel::TPanel(BRect frame)
{
	BRect ARectQuiet(10.000000,40.000000,100.000000,64.000000);
	Quiet = new BButton(ARectQuiet,"Quiet","Quiet",NULL,B_FOLLOW_LEFT | B_FOLLOW_TOP,B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);
	Quiet->SetValue(B_CONTROL_OFF);
	Quiet->SetLabel("Quiet");
	AddChild(Quiet);
	BRect ARectApply(10.000000,10.000000,100.000000,34.000000);
	Apply = new BButton(ARectApply,"Apply","Apply \"all\"",new BMessage(MSG_APPLY),B_FOLLOW_LEFT | B_FOLLOW_TOP,B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);
	Apply->SetValue(B_CONTROL_ON);
	Apply->SetLabel("Apply \"all\"");
	AddChild(Apply);
}

void TPanel::AttachedToWindow()
{
	Apply->SetTarget(this);
	BView::AttachedToWindow();
}

void TPanel::MessageReceived(BMessage* message)
{
	switch (message->what) {
	case MSG_APPLY:
		// What Apply does goes here.
		break;
		default: // defaut
			BView::MessageReceived(message);
	}
}
)");
}

// Without the markers nothing is half written: the member needs the class, the case the switch.
TEST_F(ControlCodeGeneratorTest, AMissingMarkerStopsItsStep) {
    // This header has no class to hold a member, and this source has neither a BView call nor a
    // switch.
    WriteFile(fFolder / "Panel.h", "#ifndef PANEL_H\n#define PANEL_H\n#endif\n");
    WriteFile(fFolder / "Panel.cpp", "void TPanel::AttachedToWindow()\n{\n}\n");
    fApply.fPropertyList->SetPropertyValue("Message", "MSG_APPLY");
    TFileRW header((fFolder / "Panel.h").c_str());
    TFileRW source((fFolder / "Panel.cpp").c_str());
    EXPECT_FALSE(fApply.fCodeGenerator->InsertionContructor(&header, &source));
    EXPECT_FALSE(fApply.fCodeGenerator->InsertionAttachedToWindow(&header, &source));
    EXPECT_FALSE(fApply.fCodeGenerator->InsertionMessageReceived(&header, &source));
    EXPECT_FALSE(fApply.fCodeGenerator->InsertionContructor(nullptr, &source));
    // Compared after all four calls, so a step that wrote part of its code before failing would
    // show here.
    EXPECT_EQ(ReadFile(fFolder / "Panel.cpp"), "void TPanel::AttachedToWindow()\n{\n}\n");
}

// What a control sets up besides its setters, for a list's items, say.
class SetupGenerator : public TControlCodeGenerator {
public:
    // Only Name is passed and no setters, which keeps the generated constructor call down to the
    // rectangle and the name.
    explicit SetupGenerator(TComponent* component)
        : TControlCodeGenerator(component, "BButton", "Button.h", {"Name"}) {}

protected:
    // For Quiet this gives a line "Quiet->Hide();", placed between the construction and the
    // AddChild call.
    std::string SetupCode() const override { return "\t" + Property("Name") + "->Hide();\n"; }
};

// A component inside another is added to that one's member, after its own setup.
TEST_F(ControlCodeGeneratorTest, AChildIsAddedToItsParentAfterItsSetup) {
    // With a parent set, the last line becomes Apply->AddChild(Quiet) instead of a plain
    // AddChild(Quiet). Apply itself is not generated here; only its name is needed.
    fQuiet.fParent = &fApply;
    // The generator made in Button's constructor is freed first, as the next line overwrites the
    // only pointer to it.
    delete fQuiet.fCodeGenerator;
    fQuiet.fCodeGenerator = new SetupGenerator(&fQuiet);
    TFileRW header((fFolder / "Panel.h").c_str());
    TFileRW source((fFolder / "Panel.cpp").c_str());
    EXPECT_TRUE(fQuiet.fCodeGenerator->InsertionContructor(&header, &source));
    // The three lines are searched as one piece, so the match also proves their order and that
    // nothing stands between them.
    EXPECT_NE(ReadFile(fFolder / "Panel.cpp")
                  .find("\tQuiet = new BButton(ARectQuiet,\"Quiet\");\n\tQuiet->Hide();\n"
                        "\tApply->AddChild(Quiet);\n"),
        std::string::npos)
        << ReadFile(fFolder / "Panel.cpp");
}

}  // namespace
