// EditorLineWindow: what the line controls of the graph applications'
// editors (a Graph & Table function, a 3D Graph surface, a Sequence
// definition or start value) share. A line takes the pen (a press captures
// it; the lift, with the capture released, goes to the line's own pointer
// handling; moves are swallowed), keeps its right edge the scroll bar's
// room left of its client's when the client was resized, and keeps whether
// it is selected and whether a field was edited since it was stored. Also
// the lines' font and the notebook a line stands in.
#pragma once

#include <cstdint>
#include <string>

#include "guikit/core/peg_window.h"

class PegFont;

namespace graphtable {

// The font of the lines' labels, and a label's width in it.
const PegFont* EditorLineFont();
int16_t EditorLabelWidth(const std::string& label);

// The nearest window of the Book class that holds the line, or null.
template <class Book>
Book* EnclosingNotebook(const PegThing* line) {
  for (PegThing* p = line->parent; p != nullptr; p = p->parent)
    if (auto* book = dynamic_cast<Book*>(p)) return book;
  return nullptr;
}

// After a field of the line changed its height: the line takes its new
// height, the lines below it follow and the focused field is scrolled into
// view.
template <class Book, class Line>
void FollowFieldHeight(Line* line) {
  line->UpdateHeight();
  if (Book* book = EnclosingNotebook<Book>(line)) {
    book->RestackLines(line);
    book->ScrollFocusIntoView(false);
  }
}

class EditorLineWindow : public PegWindow {
 public:
  int32_t HandleMessage(const PegMessage& message) override;

  virtual bool IsSelected() const { return selected_ != 0; }
  // Whether a field was edited since the line was built or stored (only
  // edited lines are stored when the editor is left).
  bool IsEdited() const { return edited_ != 0; }
  // Places the line's fields after its labels, within its width.
  virtual void LayoutFields() = 0;

 protected:
  // The line's window with that window style; it takes the pen and never
  // the focus itself.
  EditorLineWindow(const PegRect& rect, uint16_t windowStyle);
  // The pen was lifted after it pressed on the line (the capture is
  // released): the point where it was lifted.
  virtual void PointerReleased(PegPoint point) = 0;

  uint32_t selected_ = 0;
  uint32_t edited_ = 0;
};

// Lines leave this much room at the client's right for its scroll bar.
inline constexpr int16_t kLineRightRoom = 26;

}  // namespace graphtable
