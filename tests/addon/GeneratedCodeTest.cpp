// The code two sliders write into a container view compiles against the kit, and the program
// built from it runs headless: the sliders are its children and a slider's message reaches
// the container's case.
#include "Command.h"
#include "ContainerSkeleton.h"
#include "TempDir.h"

#include <SliderCodeGenerator.h>
#include <SliderComponent.h>

#include <FileRW.h>
#include <PropertyList.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>

namespace {

// The default label holds "defaut", where the cases go; a case taken leaves `handled` set.
const char* const kSource = R"(#include "ContainerView.h"

#include <Message.h>

#include <cstdio>

ContainerView::ContainerView(BRect frame)
	: BView(frame, "ContainerView", B_FOLLOW_ALL, B_WILL_DRAW)
{
}

void ContainerView::AttachedToWindow()
{
	BView::AttachedToWindow();
}

void ContainerView::MessageReceived(BMessage* message)
{
	bool handled = true;
	switch (message->what) {
		default: // defaut
			handled = false;
			BView::MessageReceived(message);
	}
	if (handled) {
		const uint32 code = message->what;
		printf("handled '%c%c%c%c'\n", int(code >> 24), int(code >> 16 & 0xff),
			int(code >> 8 & 0xff), int(code & 0xff));
	}
}
)";

// Shows the container in a window, lists its sliders, and invokes "Volume".
const char* const kMain = R"(#include "ContainerView.h"

#include <Desktop.h>
#include <Message.h>
#include <Messenger.h>
#include <Slider.h>
#include <Window.h>

#include <cstdio>

int main()
{
	BWindow* window = new BWindow(BRect(100, 100, 500, 400), "Generated", B_TITLED_WINDOW, 0);
	ContainerView* container = new ContainerView(window->Bounds());
	window->AddChild(container);
	window->Show();
	const BMessenger messenger(window);

	window->Lock();
	printf("children %d\n", int(container->CountChildren()));
	for (int32 i = 0; i < container->CountChildren(); i++) {
		BSlider* slider = dynamic_cast<BSlider*>(container->ChildAt(i));
		if (slider == NULL)
			continue;
		const BRect frame = slider->Frame();
		printf("slider %s [%s] %g %g %g %g %s\n", slider->Name(), slider->Label(), frame.left,
			frame.top, frame.right, frame.bottom, slider->Message() != NULL ? "message" : "none");
	}
	BSlider* volume = dynamic_cast<BSlider*>(container->FindView("Volume"));
	if (volume == NULL || volume->Invoke() != B_OK)
		return 2;
	window->Unlock();
	BDesktop::Default().WaitUntilHandled(messenger);

	window->Lock();
	window->Quit();
	return 0;
}
)";

// The sanitizers this test runs under; the kit library needs their runtimes too.
std::string SanitizerFlags() {
#if defined(__SANITIZE_ADDRESS__)
    return " -fsanitize=address,undefined";
#elif defined(__SANITIZE_THREAD__)
    return " -fsanitize=thread";
#else
    return "";
#endif
}

// The kit's public header folders, as its users see them.
std::string KitIncludeFlags() {
    std::string flags;
    for (const char* folder : {"supportkit", "storage", "app", "interface", "desktop"})
        flags += std::string(" -I'") + KORVALINT_SOURCE_DIR + "/kit/" + folder + "'";
    return flags;
}

class GeneratedCodeTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(Path("ContainerView.h"), kContainerHeader);
        WriteFile(Path("ContainerView.cpp"), kSource);
        WriteFile(Path("main.cpp"), kMain);
    }

    std::string Path(const char* name) const { return fDir / name; }

    // Generation as the host runs it, with the message code when the slider has a message.
    void Generate(TSliderComponent* slider) {
        TFileRW header(Path("ContainerView.h").c_str());
        TFileRW source(Path("ContainerView.cpp").c_str());
        char text[] = "";
        static_cast<TComponent*>(slider)->Generate(text, &header, &source);
        if (!slider->fPropertyList->GetPropertyValue("Message").empty())
            slider->fCodeGenerator->InsertionMessageReceived(&header, &source);
    }

    TempDir fDir;
};

TEST_F(GeneratedCodeTest, GeneratedContainerCompilesRunsAndHandlesTheSlidersMessage) {
    TSliderComponent volume("Volume", "TSliderComponent", BRect(10, 10, 20, 20), nullptr);
    volume.fPropertyList->SetPropertyValue("Label", "Volume");
    volume.fPropertyList->SetPropertyValue("Message", "MSG_VOLUME");
    TSliderComponent balance("Balance", "TSliderComponent", BRect(10, 50, 20, 60), nullptr);
    balance.fPropertyList->SetPropertyValue("Label", "Say \"hi\"");
    Generate(&volume);
    Generate(&balance);

    const std::string program = Path("program");
    const CommandResult build =
        Execute("c++ -std=c++20 -Wno-multichar" + SanitizerFlags() + KitIncludeFlags() + " '" +
                Path("main.cpp") + "' '" + Path("ContainerView.cpp") + "' -L'" +
                KIT_LIBRARY_DIR + "' -Wl,-rpath,'" + KIT_LIBRARY_DIR + "' -lkorvalint-kit -pthread -o '" + program + "'");
    ASSERT_EQ(build.status, 0) << build.output;

    const CommandResult run = Execute("'" + program + "'");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    EXPECT_NE(run.output.find("children 2\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("slider Volume [Volume] 10 10 160 40 message\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("slider Balance [Say \"hi\"] 10 50 160 80 none\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("handled 'LUME'\n"), std::string::npos) << run.output;
}

}  // namespace
