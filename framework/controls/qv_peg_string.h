// QVPegString: the framework's one-line text field, the base of every line
// edit of the applications. It is the kit's PegString with one undo record
// (the text before the last change; undoing swaps it with the field's text,
// so a second undo redoes) and with drag and drop of the selected text,
// inside a field and from one field to another: a press on the selection
// and a move away from it start a drag; a release elsewhere in the field
// moves the text, a release over another field inserts it there (that field
// asks the input focus for the dragged text through the selection request,
// message 3854). While a drag is going on a drop caret (the kit's shared
// text cursor) marks where the text would go, and a pointer resting within
// 2 pixels of the client area's left or right edge scrolls the text on
// timer 1 (at once, after 18 ticks, then every 9).
#pragma once

#include <cstdint>

#include "framework/documents/qv_undo_thing.h"
#include "guikit/widgets/text/peg_string.h"
#include "storage/objects/qv_string.h"

// Drag states.
enum : int32_t {
  kDragIdle = 0,
  kDragPressed = 1,  // the pointer went down on the selection
  kDragMoving = 2,   // the selection is being dragged
};

// Auto-scroll zones.
enum : int32_t {
  kScrollZoneNone = 0,
  kScrollZoneLeft = 1,
  kScrollZoneRight = 2,
};

// The field's timer id of the auto-scroll and its ticks.
constexpr uint16_t kAutoScrollTimer = 1;
constexpr uint32_t kAutoScrollFirst = 18;
constexpr int32_t kAutoScrollNext = 9;

class QVPegString : public PegString, public QVUndoThing {
 public:
  QVPegString(const PegRect& rect, const char* text, uint16_t id, uint16_t style,
              uint16_t max_length = kStringNoLimit, uint32_t count_bytes = 0);
  QVPegString(int16_t x, int16_t y, int16_t width, const char* text, uint16_t id, uint16_t style,
              uint16_t max_length = kStringNoLimit, uint32_t count_bytes = 0);
  // Sized to the text; counts its maximum length in bytes.
  QVPegString(int16_t x, int16_t y, const char* text, uint16_t id, uint16_t style,
              uint16_t max_length = kStringNoLimit);
  ~QVPegString() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  // The text being dragged from the field that has the input focus: true
  // with the text when that field answered the selection request with text.
  virtual bool FetchPasteText(QVString* out);

  // The undo record: swaps the field's text with the undo text.
  void Undo() override;
  void OnDiscard() override;

  void GetText(QVString& out) const;
  void GetSelectedText(QVString& out) const;
  void SetCaretIndex(uint16_t index);

  // Text geometry: the index under an x coordinate, the caret point of an
  // index, and scrolling an index into view.
  int16_t IndexAtX(int16_t x);
  PegPoint CaretPointForIndex(int index);
  void EnsureIndexVisible(int index);

  // Inserts the first line of text (tabs as blanks) at index, first removing
  // the selection when asked; nothing in a field that is not editable.
  // False, with the field as it was, when the text would pass the field's
  // limit (a text is taken whole or not at all).
  bool InsertTextAt(const QVString& text, uint16_t index, bool remove_selection);
  // A drop at pointer x: the undo record keeps the text before it; a text
  // that does not fit is refused with "Too Long String".
  void DropTextAt(const QVString& text, int16_t x, bool remove_selection);
  void MoveSelectionTo(int16_t x);

  void ShowDropCaret(int16_t x);
  void HideDropCaret();
  void UpdateAutoScroll(int16_t x);
  void StopAutoScroll();
  // One step of the auto-scroll in the current zone.
  void ScrollStep();

  int32_t DragState() const { return drag_state_; }
  int32_t ScrollZone() const { return scroll_zone_; }
  const QVString& UndoText() const { return undo_text_; }
  bool DropCaretShown() const { return drop_caret_ != 0; }
  PegPoint DropCaretPoint() const { return drop_point_; }

 protected:
  // True when the point lies over the selected characters.
  bool OnSelection(uint32_t point);

 private:
  int32_t HandlePointerUpMessage(const PegMessage& message);
  // The shared text cursor hidden, the client area invalidated and drawn.
  void RedrawClient();

  int32_t drag_state_ = kDragIdle;
  int32_t scroll_zone_ = kScrollZoneNone;
  QVString undo_text_;
  uint8_t drop_caret_ = 0;
  PegPoint drop_point_{0, 0};
};
