#include "plot/table/table_window_shared.h"

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "storage/objects/calc_chars.h"
#include "system/messages.h"

namespace graphtable {

std::string FitTextToWidth(const std::string& text, int32_t width, uint8_t font) {
  if (PegTextWidth(text.c_str(), font) < width) return text;
  std::string prefix;
  size_t i = 0;
  while (i < text.size()) {
    const size_t size = static_cast<size_t>(PegCharSize(text.c_str() + i));
    prefix.append(text, i, size);
    i += size;
    if (PegTextWidth(prefix.c_str(), font) + 6 >= width) break;
  }
  // The prefix less its last character, then the ellipsis.
  size_t cut = 0;
  for (size_t at = 0; at < prefix.size();) {
    const size_t size = static_cast<size_t>(PegCharSize(prefix.c_str() + at));
    if (at + size >= prefix.size()) break;
    at += size;
    cut = at;
  }
  return prefix.substr(0, cut) + "\xee\x8f";
}

int32_t BeginTableTurn(QVModuleWindow& window, const PegMessage& message, uint8_t* pending) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr || frame->SupportsLandscape() == 0) {
    shell::ShowRotationError(1);
    return 0;
  }
  // The bracket stays open until the redraw after the turn.
  if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(&window);
  QVMainFrame::HideSoftKeyboard();
  *pending = 1;
  PegMessage turn = message;
  turn.type = kMsgOrientationA;
  return window.QVModuleWindow::HandleMessage(turn);
}

}  // namespace graphtable
