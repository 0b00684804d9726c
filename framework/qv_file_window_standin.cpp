// Stand-in for the file-list widgets of the storage screens (QVFileWindow,
// QVLineItem, ResizeLineVisitor), which the issue that builds the storage
// screen and the Variable Manager replaces: a plain scrolling list of lines
// with one selection, enough for the lists other applications fill.
#include "framework/qv_file_window.h"

#include <cstring>
#include <vector>

#include "framework/draw_bracket.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"

namespace {

constexpr uint16_t kKeyUp = 606;
constexpr uint16_t kKeyDown = 607;
constexpr uint16_t kSelectedBack = 0x45BC;
constexpr int kSideCharacters = 7;

// The first n calculator characters of text (a lead byte and its trail count once).
std::string FirstCharacters(const char* text, int n) {
  std::string out;
  // Counts characters, not bytes: with n = 2, the bytes 'A', 0xED, 0xF2, 'B' give the first three.
  for (const auto* p = reinterpret_cast<const uint8_t*>(text); *p != 0 && n > 0; --n) {
    // A lead byte right before the terminator counts as a single byte, else p would step past the
    // end of the text.
    const bool pair = (*p == 0xEC || *p == 0xED || *p == 0xEE) && p[1] != 0;
    out.append(reinterpret_cast<const char*>(p), pair ? 2 : 1);
    p += pair ? 2 : 1;
  }
  return out;
}

}  // namespace

// The bottom edge is inclusive, hence height - 1: a height of 20 covers rows 0 to 19. The width of
// 100 is provisional, as the list resizes the line when it is added.
QVLineItem::QVLineItem(const char* text, uint16_t id, uint32_t, uint16_t style, int16_t height)
    : PegThing(PegRect::Make(0, 0, 100, height - 1), id, style), text_(text != nullptr ? text : ""), height_(height) {
  // The list, not the line, handles Up and Down, so a line must not take the focus from it.
  RemoveStatus(kStatusAcceptsFocus);
}

void QVLineItem::SetSelected(bool on) { selected_ = on; }

void QVLineItem::SetSideText(const char* text) { side_ = FirstCharacters(text != nullptr ? text : "", kSideCharacters); }

int32_t QVLineItem::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgPointerDown) {
    // Selection goes through the list because it has to clear the other lines. Under any other
    // parent the press is still consumed, without effect.
    if (auto* list = dynamic_cast<QVFileWindow*>(parent)) list->Select(this);
    return 0;
  }
  return PegThing::HandleMessage(message);
}

void QVLineItem::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  DrawBracket bracket(this);
  PegColor fill;
  fill.fore = fill.back = selected_ ? kSelectedBack : 0xFFFF;
  fill.flags = kColorFill;
  screen->Rectangle(this, outer, fill, 0);
  PegColor ink;
  ink.fore = selected_ ? 0xFFFF : 0x0000;
  ink.back = fill.back;
  const PegFont* font = PegGetDefaultFont();
  DrawText(PegPackPoint(static_cast<int16_t>(outer.left + 2), outer.top), text_.c_str(), ink, font, -1);
  // Measured first so that the side text ends 2 pixels inside the right edge whatever its length.
  // Being drawn last, it lies over a main text that reaches that far.
  const int16_t w = screen->TextWidth(side_.c_str(), font);
  DrawText(PegPackPoint(static_cast<int16_t>(outer.right - 2 - w), outer.top), side_.c_str(), ink, font, -1);
}

QVFileWindow::QVFileWindow(const PegRect& rect, PegThing* owner, uint32_t, uint8_t)
    : PegWindow(rect, kFrameThin), owner_(owner) {}

// The new top comes from the lowest line, leaving scroll bars out: after a line with bottom 39,
// one of height 20 gets rows 40 to 59. An empty list starts at the client top. The child is sized
// before the base class adds it and perhaps draws it.
void QVFileWindow::AddChildToEnd(PegThing* child, bool redraw) {
  int16_t top = client.top;
  for (PegThing* c = first_child; c != nullptr; c = c->next)
    if (dynamic_cast<QVLineItem*>(c) != nullptr && c->outer.bottom + 1 > top) top = static_cast<int16_t>(c->outer.bottom + 1);
  auto* line = dynamic_cast<QVLineItem*>(child);
  const int16_t height = line != nullptr ? line->LineHeight() : static_cast<int16_t>(child->outer.Height());
  child->Resize(PegRect::Make(client.left, top, client.right, top + height - 1));
  PegWindow::AddChildToEnd(child, redraw);
}

void QVFileWindow::Clear() {
  // Scroll bars stay; only the lines go.
  std::vector<PegThing*> lines;
  // Collected first, since removing a child while walking the list would break the walk through
  // next.
  for (PegThing* c = first_child; c != nullptr; c = c->next)
    if (dynamic_cast<QVLineItem*>(c) != nullptr) lines.push_back(c);
  for (PegThing* line : lines) {
    RemoveChild(line, false);
    // Purged before the delete, so that the queue keeps no message for a freed line.
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(line);
    delete line;
  }
}

QVLineItem* QVFileWindow::GetSelected() const {
  for (PegThing* c = first_child; c != nullptr; c = c->next)
    if (auto* line = dynamic_cast<QVLineItem*>(c); line != nullptr && line->IsSelected()) return line;
  return nullptr;
}

// A null line clears the selection. The whole list is redrawn, as both the old and the new line
// change colour and scrolling may move the rest.
void QVFileWindow::Select(QVLineItem* line) {
  for (PegThing* c = first_child; c != nullptr; c = c->next)
    if (auto* other = dynamic_cast<QVLineItem*>(c)) other->SetSelected(other == line);
  if (line != nullptr) ScrollIntoView(line->outer);
  if (IsVisible()) {
    Invalidate();
    Draw();
  }
}

// One forward pass that remembers the line before the current one. With A, B, C and B selected,
// Down stops at C, where previous is B, and Up stops at B and selects A. At either end the
// selection stays, without wrapping; with nothing selected, both directions pick the first line.
void QVFileWindow::SelectNeighbour(int step) {
  QVLineItem* selected = GetSelected();
  QVLineItem* previous = nullptr;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    auto* line = dynamic_cast<QVLineItem*>(c);
    if (line == nullptr) continue;
    if (selected == nullptr) {
      Select(line);
      return;
    }
    if (step > 0 && previous == selected) {
      Select(line);
      return;
    }
    if (step < 0 && line == selected) {
      if (previous != nullptr) Select(previous);
      return;
    }
    previous = line;
  }
}

int32_t QVFileWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgKey && (message.iData == kKeyUp || message.iData == kKeyDown)) {
    // The key is consumed even when the selection cannot move.
    SelectNeighbour(message.iData == kKeyDown ? 1 : -1);
    return 0;
  }
  return PegWindow::HandleMessage(message);
}

void QVFileWindow::Draw() {
  DrawBracket bracket(this);
  DrawFrame(true);
  DrawChildren();
}

void ResizeLineVisitor::Visit(QVFileWindow* list) {
  if (list == nullptr) return;
  for (PegThing* c = list->first_child; c != nullptr; c = c->next) {
    // Scroll bars are children too and must keep their own rectangles.
    if (dynamic_cast<QVLineItem*>(c) == nullptr) continue;
    PegRect r = c->outer;
    // Just the left and right edges change, so the stacking set up by AddChildToEnd is kept.
    r.left = list->client.left;
    r.right = list->client.right;
    c->Resize(r);
  }
}
