/*
 * Gives editor lines their common pen and resize handling, leaving field layout and the reaction
 * to a lifted pen to the derived class. A press captures the pen, and only a lift that finds the
 * capture still held reaches PointerReleased.
 */
#include "apps/graphtable/editor/editor_line_window.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"

namespace graphtable {

namespace {

// The window style bit of a line that captures the pen when pressed.
constexpr uint16_t kLineCapturesPointer = 0x8000;

}  // namespace

const PegFont* EditorLineFont() { return PegGetFont(18) != nullptr ? PegGetFont(18) : PegGetDefaultFont(); }

int16_t EditorLabelWidth(const std::string& label) {
  PegScreen* screen = PegGetScreen();
  // Without a screen the width is estimated at 6 pixels per byte.
  return screen != nullptr ? screen->TextWidth(label.c_str(), EditorLineFont()) : static_cast<int16_t>(6 * label.size());
}

EditorLineWindow::EditorLineWindow(const PegRect& rect, uint16_t windowStyle) : PegWindow(rect, windowStyle) {
  style |= kLineCapturesPointer;
  status = static_cast<uint16_t>((status | 0x204) & ~kStatusAcceptsFocus);
}

int32_t EditorLineWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgParentResized: {
      // The base class handles the resize first, then the right edge is set, and the fields are
      // laid out last because they depend on the new width.
      const int32_t result = PegWindow::HandleMessage(message);
      if (parent != nullptr) {
        PegRect r = outer;
        r.right = static_cast<int16_t>(parent->client.right - kLineRightRoom);
        PegWindow::Resize(r);
      }
      LayoutFields();
      return result;
    }
    case kMsgPointerMove:
    case kMsgPointerLeave:
      return 0;
    case kMsgPointerDown:
      if ((style & kLineCapturesPointer) != 0) CapturePointer();
      return 0;
    case kMsgPointerUp:
      if ((status & kStatusHasCapture) != 0) {
        // Released before the handler runs, so the line no longer holds the pen while it reacts.
        ReleasePointer();
        PointerReleased(PegUnpackPoint(message.Point()));
      }
      return 0;
    default:
      break;
  }
  return PegWindow::HandleMessage(message);
}

}  // namespace graphtable
