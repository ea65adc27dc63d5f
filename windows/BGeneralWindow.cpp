#include <BGeneralWindow.h>

#include <AppDefs.h>
#include <Application.h>
#include <BGeneralWindowOption.h>

#include <cmath>

namespace {

// A stored size that truncates to 0 is no size at all.
const float kFallbackSize = 200;

// Truncated as a float: an integer cast is undefined for edges a 32-bit integer cannot hold.
float StoredSize(float from, float to) {
    const float size = std::trunc(to - from);
    return size == 0 ? kFallbackSize : size;
}

}  // namespace

BGeneralWindow::BGeneralWindow(const char* title, BRect frame, const char* fileName)
    : BWindow(frame, title, B_TITLED_WINDOW, 0, B_CURRENT_WORKSPACE), fTitle(title ? title : ""),
      fFileName(fileName ? fileName : "") {
    float left, top, right, bottom;
    {
        BGeneralWindowOption stored(fFileName.c_str(), title);
        left = stored.fLeft;
        top = stored.fTop;
        right = stored.fRight;
        bottom = stored.fBottom;
    }
    // An edge of exactly 0 is taken as not stored, an inverted frame as no frame.
    if (left > 0 && right > 0 && top > 0 && bottom > 0 && right >= left && bottom >= top) {
        MoveTo(left, top);
        ResizeTo(StoredSize(left, right), StoredSize(top, bottom));
    }
}

BGeneralWindow::~BGeneralWindow() {
    const BRect frame = Frame();
    BGeneralWindowOption stored(fFileName.c_str(), fTitle.c_str());
    stored.fLeft = frame.left;
    stored.fTop = frame.top;
    stored.fRight = frame.right;
    stored.fBottom = frame.bottom;
    stored.ApplyUpdates();
}

void BGeneralWindow::SetFrameName(const char* name) {
    fTitle = name ? name : "";
}

bool BGeneralWindow::QuitRequested() {
    if (be_app != nullptr)
        be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
}
