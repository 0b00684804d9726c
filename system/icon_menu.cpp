/*
 * Shows the registered applications as a grid of icons and starts the chosen one. The constructor
 * collects the application indexes and fixes the grid's measures once; drawing, hit testing and
 * the text dump all take their cells from CellRect, so they agree on positions. Keys and pen go
 * through HandleMessage, which moves the selection with Select and starts an application with
 * Launch. A position counts icons in the grid, while shown_ turns it into an application index.
 */
#include "system/icon_menu.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/engine/engine_dispatch.h"
#include "platform/host_display.h"
#include "system/applications.h"
#include "system/messages.h"

namespace shell {

namespace {

// Calculator key codes of the arrows (the host's map sends these).
constexpr uint16_t kKeyUp = 606;
constexpr uint16_t kKeyDown = 607;
constexpr uint16_t kKeyLeft = 608;
constexpr uint16_t kKeyRight = 609;

constexpr uint16_t kBackground = 0xFFFF;
constexpr uint16_t kSelection = 0x041F;
constexpr uint16_t kInk = 0x0000;
// Tile colours, one per application index.
constexpr uint16_t kTileColours[8] = {0x2C7F, 0xFB20, 0x2589, 0xC81F, 0xF8A6, 0x05B7, 0x8410, 0xFD20};

// With the selection's 4-pixel border the tile takes 52 pixels, which fits the narrowest cell of
// 72.
constexpr int kTile = 44;

// One of our own simple pictures inside the tile, chosen by the index.
void DrawPicture(PegThing* owner, const PegRect& tile, int index) {
  PegColor ink;
  ink.fore = 0xFFFF;
  const int16_t cx = static_cast<int16_t>((tile.left + tile.right) / 2);
  const int16_t cy = static_cast<int16_t>((tile.top + tile.bottom) / 2);
  // Pictures repeat after 4 indexes and tile colours after 8, so applications 1 and 9 differ by
  // caption alone.
  switch (index % 4) {
    case 0:  // a plus sign
      owner->Line(static_cast<int16_t>(cx - 12), cy, static_cast<int16_t>(cx + 12), cy, ink, 4);
      owner->Line(cx, static_cast<int16_t>(cy - 12), cx, static_cast<int16_t>(cy + 12), ink, 4);
      break;
    case 1:  // a rising polyline, as on a graph
      owner->Line(static_cast<int16_t>(cx - 14), static_cast<int16_t>(cy + 10), static_cast<int16_t>(cx - 4),
                  static_cast<int16_t>(cy - 2), ink, 3);
      owner->Line(static_cast<int16_t>(cx - 4), static_cast<int16_t>(cy - 2), static_cast<int16_t>(cx + 4),
                  static_cast<int16_t>(cy + 4), ink, 3);
      owner->Line(static_cast<int16_t>(cx + 4), static_cast<int16_t>(cy + 4), static_cast<int16_t>(cx + 14),
                  static_cast<int16_t>(cy - 12), ink, 3);
      break;
    case 2:  // three bars
      for (int k = 0; k < 3; ++k) {
        const int16_t x = static_cast<int16_t>(cx - 10 + 10 * k);
        // The bars share a foot at cy + 12 and rise to the right: their tops are at cy + 2, cy - 5
        // and cy - 12.
        owner->Line(x, static_cast<int16_t>(cy + 12), x, static_cast<int16_t>(cy + 2 - 7 * k), ink, 5);
      }
      break;
    default:  // a diamond outline
      owner->Line(cx, static_cast<int16_t>(cy - 13), static_cast<int16_t>(cx + 13), cy, ink, 2);
      owner->Line(static_cast<int16_t>(cx + 13), cy, cx, static_cast<int16_t>(cy + 13), ink, 2);
      owner->Line(cx, static_cast<int16_t>(cy + 13), static_cast<int16_t>(cx - 13), cy, ink, 2);
      owner->Line(static_cast<int16_t>(cx - 13), cy, cx, static_cast<int16_t>(cy - 13), ink, 2);
      break;
  }
}

// Draws a caption of up to two lines (split at a CR byte) centred under the
// tile.
void DrawCaption(PegThing* owner, const PegRect& cell, int16_t top, const char* caption) {
  const PegFont* font = PegGetSmallFont();
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || caption == nullptr) return;
  PegColor colour;
  colour.fore = kInk;
  colour.back = kBackground;
  const char* line = caption;
  for (int n = 0; n < 2 && line != nullptr && *line != 0; ++n) {
    const char* end = std::strchr(line, '\r');
    const int16_t count = static_cast<int16_t>(end != nullptr ? end - line : static_cast<int16_t>(std::strlen(line)));
    const int16_t width = screen->TextWidth(line, font, count);
    const int16_t x = static_cast<int16_t>((cell.left + cell.right + 1 - width) / 2);
    owner->DrawText(PegPackPoint(x, static_cast<int16_t>(top + 12 * n)), line, colour, font, count);
    line = end != nullptr ? end + 1 : nullptr;
  }
}

}  // namespace

IconMenuWindow::IconMenuWindow(int width, int height)
    : PegWindow(PegRect::Make(0, 0, width - 1, height - 1), kFramePlain) {
  colors[0] = kBackground;
  // Starts at 1 because index 0 is the icon menu itself. shown_ has 20 places, so
  // kApplicationCount may be at most 21.
  for (int index = 1; index < kApplicationCount; ++index)
    if (IsApplicationRegistered(index)) shown_[count_++] = index;
  const int clientWidth = client.right - client.left + 1;
  const int clientHeight = client.bottom - client.top + 1;
  const int rowsThatFit = std::max(1, (clientHeight - kIconMenuTop) / kIconCellHeight);
  // Columns of the full width; more, down to the narrowest, while the rows
  // do not fit.
  const int most = std::max(1, clientWidth / kIconMinCellWidth);
  // For a client area of 528 by 320 with 19 icons, 3 rows fit. The start is 6 columns, which need
  // 4 rows, so one more is taken: 7 columns, 3 rows, cells 75 wide and a left margin of 1. The
  // limit of 7 is 528 / 72.
  columns_ = std::max(1, clientWidth / kIconCellWidth);
  while (columns_ < most && (count_ + columns_ - 1) / columns_ > rowsThatFit) ++columns_;
  cellWidth_ = std::min(kIconCellWidth, clientWidth / columns_);
  left_ = (clientWidth - columns_ * cellWidth_) / 2;
}

// Positions run along the rows: with 7 columns, position 8 is column 1 of row 1.
PegRect IconMenuWindow::CellRect(int position) const {
  const int column = position % columns_;
  const int row = position / columns_;
  const int left = client.left + left_ + column * cellWidth_;
  const int top = client.top + kIconMenuTop + row * kIconCellHeight;
  return PegRect::Make(left, top, left + cellWidth_ - 1, top + kIconCellHeight - 1);
}

int IconMenuWindow::PositionAt(int16_t x, int16_t y) const {
  for (int p = 0; p < count_; ++p)
    if (CellRect(p).ContainsXY(x, y)) return p;
  return -1;
}

void IconMenuWindow::Select(int position) {
  // Callers pass unchecked positions, such as selected_ - 1 at the first icon or the -1 of a pen
  // press beside the icons; those change nothing. Down towards a gap in the last row does nothing
  // either.
  if (count_ == 0 || position < 0 || position >= count_ || position == selected_) return;
  selected_ = position;
  Invalidate();
  Draw();
}

void IconMenuWindow::Dump(std::FILE* out) const {
  const int rows = (count_ + columns_ - 1) / columns_;
  std::fprintf(out, "iconmenu columns=%d rows=%d selected=%d\n", columns_, rows, selected_);
  const PegFont* font = PegGetSmallFont();
  PegScreen* screen = PegGetScreen();
  for (int p = 0; p < count_; ++p) {
    const PegRect cell = CellRect(p);
    std::string caption = ApplicationCaption(shown_[p]) != nullptr ? ApplicationCaption(shown_[p]) : "";
    int widest = 0;
    // Measures the caption line by line. For "AB\rCDE" the pieces are 0 to 2 and 3 to 6; then
    // start becomes 7, past the size of 6, and the loop ends.
    for (size_t start = 0; start <= caption.size();) {
      const size_t end = std::min(caption.find('\r', start), caption.size());
      if (screen != nullptr && end > start)
        widest = std::max<int>(widest, screen->TextWidth(caption.c_str() + start, font, static_cast<int16_t>(end - start)));
      start = end + 1;
    }
    // A CR would break the icon's line of output in two.
    for (char& c : caption)
      if (c == '\r') c = '|';
    std::fprintf(out, "icon %d %d %d %d %d %d %s\n", p, cell.left, cell.top, cell.right, cell.bottom, widest,
                 caption.c_str());
  }
}

void IconMenuWindow::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawFrame(true);
  for (int p = 0; p < count_; ++p) {
    const PegRect cell = CellRect(p);
    const int16_t left = static_cast<int16_t>((cell.left + cell.right + 1 - kTile) / 2);
    const PegRect tile = PegRect::Make(left, cell.top + 6, left + kTile - 1, cell.top + 6 + kTile - 1);
    // Drawn before the tile, which then covers its middle and leaves a 4-pixel border as the
    // selection mark.
    if (p == selected_) {
      PegColor frame;
      frame.fore = kSelection;
      frame.back = kSelection;
      frame.flags = kColorFill;
      screen->Rectangle(this, PegRect::Make(tile.left - 4, tile.top - 4, tile.right + 4, tile.bottom + 4), frame, 0);
    }
    PegColor fill;
    fill.fore = kInk;
    fill.back = kTileColours[shown_[p] % 8];
    fill.flags = kColorFill;
    screen->Rectangle(this, tile, fill, 1);
    DrawPicture(this, tile, shown_[p]);
    // The caption starts 55 pixels below the cell's top and its second line at 67, inside the cell
    // height of 84.
    DrawCaption(this, cell, static_cast<int16_t>(tile.bottom + 6), ApplicationCaption(shown_[p]));
  }
  DrawChildren();
  screen->EndDraw();
}

void IconMenuWindow::Launch() {
  // With no icons shown_[0] is still 0, which would stand for the icon menu itself.
  if (count_ == 0) return;
  // An application that runs upright only is refused on the landscape
  // screen there: "Change to vertical view", and the icon menu stays.
  SwitchToApplication(shown_[selected_]);
}

void IconMenuWindow::KeyForSequence(uint16_t key) {
  // Counts the keys matched so far. A wrong key drops the count to 0, but a 7 counts as a new
  // start: 7 3 7 3 5 1 runs 1, 2, 1, 2, 3, 4 and toggles. The reset at 4 keeps the index within
  // the four keys.
  sequence_ = key == kEngineToggleKeys[sequence_] ? sequence_ + 1 : (key == kEngineToggleKeys[0] ? 1 : 0);
  if (sequence_ == 4) {
    sequence_ = 0;
    BcdSetEngineMode(BcdGetEngineMode() == 0 ? 1 : 0);
  }
}

int32_t IconMenuWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgKey: {
      const uint16_t key = message.iData;
      // Runs ahead of the switch so that arrows and EXE break a started sequence too.
      KeyForSequence(key);
      const int columns = columns_;
      switch (key) {
        // Left and right step through positions, so right at the end of a row goes on to the start
        // of the next.
        case kKeyLeft: Select(selected_ - 1); return 0;
        case kKeyRight: Select(selected_ + 1); return 0;
        case kKeyUp: Select(selected_ - columns); return 0;
        case kKeyDown: Select(selected_ + columns); return 0;
        case kKeyEnter: Launch(); return 0;
        default: return 0;
      }
    }
    case kMsgPointerDown: {
      const PegPoint at = PegUnpackPoint(message.Point());
      // Remembers the icon under the pen for the release; the press itself already moves the
      // selection there.
      pressed_ = PositionAt(at.x, at.y);
      Select(pressed_);
      return 0;
    }
    case kMsgPointerUp: {
      const PegPoint at = PegUnpackPoint(message.Point());
      const int position = PositionAt(at.x, at.y);
      // Launches when the pen is lifted on the icon it went down on, which the press has selected;
      // sliding off to another icon cancels. Setting pressed_ back to -1 keeps a release without a
      // press from launching.
      if (position >= 0 && position == pressed_) Launch();
      pressed_ = -1;
      return 0;
    }
    default:
      return PegWindow::HandleMessage(message);
  }
}

// Finds the menu by its type among the direct children and answers the first match; without a
// manager the loop doesn't run.
IconMenuWindow* ShownIconMenu() {
  PegPresentationManager* manager = PegGetPresentationManager();
  for (PegThing* c = manager != nullptr ? manager->first_child : nullptr; c != nullptr; c = c->next)
    if (auto* menu = dynamic_cast<IconMenuWindow*>(c)) return menu;
  return nullptr;
}

// The manager must not be null. A call builds a new window even if one is there; ShownIconMenu
// tells whether that is so.
void LaunchIconMenu(PegPresentationManager* manager) {
  auto* menu = new IconMenuWindow(platform::LcdWidth(), platform::LcdHeight());
  manager->AddChild(menu, false);
  manager->SetFocus(menu);
}

}  // namespace shell
