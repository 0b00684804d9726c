// The grid's interaction modes: the grid hands pointer input and some keys
// to one mode at a time. Select (kind 1) picks cells and header lines; drag
// (3) carries a copy of the selection to another place; wait-for-drop (4)
// is the resting mode that takes cells or values dragged in from another
// window; resize column (5) drags a column boundary behind an inverted
// guide line; text echo (6) types into the host's entry line while the
// grid keeps the focus, a press or drag on cells inserting their reference.
// Pointer events arrive in client coordinates; the modes work in screen
// coordinates.
#pragma once

#include <cstdint>

#include "framework/canvas/tz_window_modes.h"
#include "storage/objects/qv_string.h"

class PegClipboard;
class QVClipboard;
class QVPegString;
class SheetGridEditHost;
class SpreadSheetWindow;
struct PegMessage;

class SpreadSheetMode : public TZWMode {
 public:
  explicit SpreadSheetMode(SpreadSheetWindow* grid);
  SpreadSheetMode(const SpreadSheetMode& other);
  // Stops the auto-scroll timer and hides the target frame.
  ~SpreadSheetMode() override;

  int32_t Kind() override { return 0; }
  // When armed and active, the auto-scroll timer starts; leaving stops it.
  void OnPointerEnter(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  // After each auto-scroll step of the grid.
  virtual void OnAutoScrollTick() {}
  // The drag-data request (message 3854): the slot may get a new
  // clipboard. The base offers nothing.
  virtual void GetDragData(PegClipboard** slot) { (void)slot; }
  TZWMode* Clone() override { return new SpreadSheetMode(*this); }

  SpreadSheetWindow* grid = nullptr;
  // The last pointer position, screen coordinates.
  int16_t lastX = 0, lastY = 0;
  uint8_t active = 0;
  uint8_t autoScrollArmed = 0;

 protected:
  // The event's client point in screen coordinates, stored as the last point.
  void StorePoint(const TZEvent* event);
};

class SpreadSheetSelectMode : public SpreadSheetMode {
 public:
  explicit SpreadSheetSelectMode(SpreadSheetWindow* grid);
  SpreadSheetSelectMode(const SpreadSheetSelectMode&) = default;
  // Releases a capture and the timer of a gesture still under way.
  ~SpreadSheetSelectMode() override;
  int32_t Kind() override { return 1; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnAutoScrollTick() override;
  TZWMode* Clone() override { return new SpreadSheetSelectMode(*this); }
};

class SpreadSheetDragMode : public SpreadSheetMode {
 public:
  explicit SpreadSheetDragMode(SpreadSheetWindow* grid);
  SpreadSheetDragMode(const SpreadSheetDragMode& other);
  ~SpreadSheetDragMode() override;
  int32_t Kind() override { return 3; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerEnter(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  void OnAutoScrollTick() override;
  void GetDragData(PegClipboard** slot) override;
  TZWMode* Clone() override { return new SpreadSheetDragMode(*this); }

  // The copy of the selection taken at the press (owned).
  QVClipboard* draggedCells = nullptr;
  // Row in the low half, column in the high half.
  uint32_t origin = 0;

 private:
  void DropDraggedCells(bool onOrigin);
};

class SpreadSheetWaitForDropMode : public SpreadSheetMode {
 public:
  explicit SpreadSheetWaitForDropMode(SpreadSheetWindow* grid);
  SpreadSheetWaitForDropMode(const SpreadSheetWaitForDropMode&) = default;
  int32_t Kind() override { return 4; }
  void OnPointerEnter(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnAutoScrollTick() override;
  TZWMode* Clone() override { return new SpreadSheetWaitForDropMode(*this); }
};

class SpreadSheetResizeColumnMode : public SpreadSheetMode {
 public:
  explicit SpreadSheetResizeColumnMode(SpreadSheetWindow* grid);
  SpreadSheetResizeColumnMode(const SpreadSheetResizeColumnMode&) = default;
  int32_t Kind() override { return 5; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  TZWMode* Clone() override { return new SpreadSheetResizeColumnMode(*this); }

  int16_t column = -1;
  int16_t startX = 0, currentX = 0;

 private:
  // A vertical line at the current x over the window's height, inverting
  // the pixels: drawn twice it is gone.
  void ToggleGuideLine();
};

class SpreadSheetTextEchoMode : public SpreadSheetSelectMode {
 public:
  // The edit string is the host's entry string (none without a host). With
  // startEmpty the entry line starts empty; otherwise it keeps its text,
  // with "=" put in front when it has none.
  SpreadSheetTextEchoMode(SpreadSheetWindow* grid, SheetGridEditHost* host, bool startEmpty);
  SpreadSheetTextEchoMode(const SpreadSheetTextEchoMode&) = default;
  // Drops the string's pending undo state and hides and releases the text
  // cursor it holds.
  ~SpreadSheetTextEchoMode() override;
  int32_t Kind() override { return 6; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnAutoScrollTick() override;
  int32_t OnKey(TZEvent* event) override;
  TZWMode* Clone() override { return new SpreadSheetTextEchoMode(*this); }

  // Splits the string's text at its caret into before and after.
  void ReadEditLine();
  // The kit's shared text cursor in the edit string, shown.
  void ShowCaret();
  // Hides and releases the cursor when the string holds it; the caret.
  int16_t HideCaret();
  // A kit message to the edit string, then ReadEditLine and ShowCaret.
  void PassMessage(const PegMessage& message);
  // The edit line shows before + text + after with the caret behind
  // before; with advance the text joins before and the caret moves past
  // it, without it the text is provisional (the next call replaces it).
  // False, with before + after shown, when the text would pass the line's
  // limit.
  bool SetEchoText(const QVString& text, bool advance);
  void ClearEcho();
  // The text from before the echo back (ESC).
  void CancelEcho();

  QVPegString* editString = nullptr;
  // In characters.
  int16_t caret = 0;
  QVString startingText;
  QVString before;
  QVString after;
};
