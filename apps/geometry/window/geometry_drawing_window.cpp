#include "apps/geometry/window/geometry_drawing_window.h"

#include "framework/framework_services.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"

namespace geomapp {
namespace {

// A drag that started in another window goes on: its owner holds the pointer.
bool ForeignDragActive(const PegThing* self) {
  PegPresentationManager* manager = PegGetPresentationManager();
  const PegThing* owner = manager != nullptr ? manager->GetPointerOwner() : nullptr;
  return owner != nullptr && owner != self;
}

}  // namespace

GeometryDrawingWindow::GeometryDrawingWindow(const PegRect& rect, GeometrySelectHost* host)
    : GeomWindow(rect, true, 0), dropMode(new GeometryWaitForDropMode(this, host, 0)) {}

int32_t GeometryDrawingWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgAskClipboardObject:
      AnswerDragDataRequest(message);
      return 0;
    case kMsgPointerDown:
      pressedHere = 1;
      break;
    case kMsgPointerEnter:
    case kMsgPointerLeave:
    case kMsgPointerUp: {
      // A gesture that began here is the modes' own, whoever else once
      // held the pointer.
      // Entered with another window's gesture going on: one of ours that
      // left the drawing has ended elsewhere.
      if (message.type == kMsgPointerEnter && ForeignDragActive(this)) pressedHere = 0;
      const bool ownGesture = pressedHere != 0;
      if (message.type == kMsgPointerUp) pressedHere = 0;
      if (ownGesture || !ForeignDragActive(this)) break;
      QVPoint p = QVPoint::FromPacked(message.Point());
      p.Offset(-client.left, -client.top);
      TZEvent event{0, 0, p};
      TZWModeRef hold(dropMode);
      if (message.type == kMsgPointerEnter) hold->OnPointerEnter(&event);
      else if (message.type == kMsgPointerLeave) hold->OnPointerLeave(&event);
      else hold->OnPointerUp(&event);
      return 0;
    }
    default: break;
  }
  return GeomWindow::HandleMessage(message);
}

}  // namespace geomapp
