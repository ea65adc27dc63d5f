#ifndef KORVALINT_CONTAINER_SKELETON_H
#define KORVALINT_CONTAINER_SKELETON_H

// The header of a container view as the host's skeleton lays it out: the include goes after
// the guard's "#define" line, the members after "public:".
inline const char* const kContainerHeader = R"(#ifndef _CONTAINER_VIEW_H
#define _CONTAINER_VIEW_H

#include <View.h>

class ContainerView : public BView {
public:
	ContainerView(BRect frame);
	void AttachedToWindow() override;
	void MessageReceived(BMessage* message) override;
};

#endif
)";

#endif
