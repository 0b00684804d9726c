// The auxiliary lines, the pan handle and the area symbol laid over the
// graph bitmap window.
#include "algebra/core/output/number_text.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/overlays/graph_overlays.h"
#include "system/messages.h"

namespace {

constexpr int32_t kMsgArea = 1660;
constexpr int16_t kPanHandleSize = 28;
constexpr int16_t kAreaWidth = 24, kAreaHeight = 18;

}  // namespace

GraphAuxiliaryLine::GraphAuxiliaryLine(const PegRect& rect, bool vertical) : GraphOverlay(rect), vertical_(vertical) {}

// Draws a one-pixel line across the rectangle on every third row or column, so a rectangle one
// pixel wide shows a dotted line. A parked overlay draws nothing.
void GraphAuxiliaryLine::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || IsParked()) return;
  // Both corners belong to the rectangle, hence the 1: top 10 and bottom 18 give length 9 and dots
  // on rows 10, 13 and 16.
  const int length = vertical_ ? outer.bottom - outer.top + 1 : outer.right - outer.left + 1;
  if (length <= 0) return;
  const PegColor black{0x0000, 0xFFFF, 0};
  screen->BeginDraw(this);
  // The clip is narrowed to the line's own rectangle for the dots only and has to be put back
  // afterwards, since it is a member that outlives this call.
  const PegRect saved = clip;
  clip = clip & outer;
  for (int i = 0; i < length; i += 3) {
    if (vertical_) screen->Line(this, outer.left, static_cast<int16_t>(outer.top + i), outer.right,
                                static_cast<int16_t>(outer.top + i), black, 1);
    else screen->Line(this, static_cast<int16_t>(outer.left + i), outer.top, static_cast<int16_t>(outer.left + i),
                      outer.bottom, black, 1);
  }
  clip = saved;
  screen->EndDraw();
}

// The far corner is inclusive: a handle at x = 100 covers columns 100 to 127.
GraphPanCursor::GraphPanCursor(int16_t x, int16_t y)
    : GraphOverlay(PegRect::Make(x, y, x + kPanHandleSize - 1, y + kPanHandleSize - 1)) {}

// The parent gets the press unchanged and its result is dropped; the base class still handles the
// same message, and its result is returned.
int32_t GraphPanCursor::HandleMessage(const PegMessage& message) {
  // A press on the handle starts the pan of the window below it.
  if (message.type == kMsgPointerDown && parent != nullptr) parent->HandleMessage(message);
  return PegThing::HandleMessage(message);
}

GraphAreaBitmap::GraphAreaBitmap(int16_t x, int16_t y, GraphPlotEngine* engine, const OBCD& area)
    : GraphOverlay(PegRect::Make(x, y, x + kAreaWidth - 1, y + kAreaHeight - 1)), engine_(engine), area_(area) {}

void GraphAreaBitmap::Draw() {
  if (!IsParked()) DrawOverlayArtwork(this, "area", outer.left, outer.top, 0x0000);
}

int32_t GraphAreaBitmap::HandleMessage(const PegMessage& message) {
  // The symbol reacts on release, not on press, and needs the whole chain from engine to window to
  // text line; with a link absent only the base handling runs.
  if (message.type == kMsgPointerUp && engine_ != nullptr && engine_->Window() != nullptr &&
      engine_->Window()->TextLine() != nullptr) {
    // The conversion is given no length, so this buffer has to hold the longest text it can write.
    char value[64] = {};
    ObcdToTextFull(&area_, value);
    const std::string text = std::string(shell::MessageTextOr(kMsgArea, "Area")) + "=" + value;
    engine_->Window()->ShowTextLineText(text.c_str());
  }
  return PegThing::HandleMessage(message);
}
