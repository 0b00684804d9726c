// The notebook's band over several strips (its selection mode): while a
// band is active the notebook's cut, copy, paste, delete, font and number
// mode commands and its editing keys act on every strip inside it. The band
// runs from a start to an end point of the strip column; each strip inside
// it shows the part of its content inside the band selected in its own
// editor, and a band that lies inside one strip's editor becomes that
// editor's own selection.
//
// A band is dragged out with the pen (from the column's margin, or from a
// strip's editor when the pen leaves it while selecting, message 3853),
// scrolling the column while the pen is held above or below it, or made by
// Select All over the whole column. The module window owns the pointer
// capture and the drag timer on the band's behalf.
#pragma once

#include <cstdint>
#include <vector>

#include "guikit/core/peg_rect.h"
#include "guikit/widgets/text/input_state.h"

class MathWindowQV;
class PegThing;
class WorksheafModuleWindow;
class WorksheafSelect;

constexpr uint16_t kNotebookSelectId = 2305;
constexpr uint8_t kNotebookSelectKind = 96;
// The drag timer: scrolls the column while the pen is held beyond it.
constexpr uint16_t kSelectTimerId = 1011;
constexpr uint32_t kSelectTimerTicks = 9;

// The band as undo saves it (message 51) and puts it back.
class WorksheafSelectState : public PegInputState {
 public:
  explicit WorksheafSelectState(WorksheafSelect* select);
  void Restore() override;
  PegInputState* Clone() override;

 private:
  WorksheafSelect* select_;
  PegPoint anchor_{};
  PegPoint current_{};
  uint8_t active_ = 0;
};

// The box that asks before application strips go with their documents
// (a Cut keeps only their captions): "Are you sure?" titled with message
// titleId ("Cut", "Paste" over a band, "Delete"); true when confirmed.
inline constexpr uint32_t kDropTitleCut = 44;
inline constexpr uint32_t kDropTitlePaste = 46;
inline constexpr uint32_t kDropTitleDelete = 123;
bool ConfirmDroppingDocuments(uint32_t titleId);

class WorksheafSelect {
 public:
  explicit WorksheafSelect(WorksheafModuleWindow* window) : window_(window) {}

  bool IsActive() const { return active_ != 0; }
  bool IsDragging() const { return dragging_ != 0; }

  // ---- The pen ----
  // The band starts at point: the pointer is captured and the drag timer runs.
  void BeginSelection(PegPoint point);
  // The band's end moves to point and the highlight follows.
  void ExtendSelection(PegPoint point);
  // Pen up: capture and timer end; the band stays highlighted (or, inside
  // one strip's editor, becomes its selection). A tap without a drag makes
  // no band.
  void FinishDrag(PegPoint point);
  // The drag timer: with the pen above or below the column, one scroll step.
  void OnTimer();
  // The column scrolled by dx, dy: the band moves with the strips.
  void MoveSelection(int16_t dx, int16_t dy);

  // The band over the whole strip column, highlighted.
  void SelectAll();
  // The highlight goes and the band is inactive.
  void EndSelection();
  // EndSelection, then the strip at y takes the focus.
  void EndSelectionAndFocus(int16_t y);
  // The strips inside the band, top to bottom.
  std::vector<PegThing*> StripsInBand() const;
  // The upper and the lower band end; with snap an end outside its strip
  // widens to the strip's inner window, an answer line takes its input
  // line and an input line its answer.
  PegPoint StartPoint(bool snap) const;
  PegPoint EndPoint(bool snap) const;
  PegRect SelectionRect(bool fullWidth) const;

  // A clipboard content of copies of the band's strips (true also without a
  // band); false when the copies cannot be made.
  bool CopySelectedStrips();
  // Takes the band's strips (or their selected parts) out of the notebook,
  // in an undo group when the heap allows; with execute the current strip
  // is then executed.
  void DeleteSelectedStrips(bool execute);
  void ToggleFontOfSelection();
  // mode 1 Standard, 2 Decimal for the band's math strips, which are then
  // recalculated from the first.
  void SetDecimalOfSelection(uint8_t mode);

  // True when the band holds no application strip, or the user, asked
  // "Are you sure?" in a box titled with message titleId, confirms: taking
  // such a strip out drops its document (a copy keeps only its caption).
  bool ConfirmDroppingDocuments(uint32_t titleId) const;

  // Commands and keys while the band is active: true when handled.
  bool HandleCommand(uint16_t command);
  bool HandleKey(uint16_t key);

  PegPoint Anchor() const { return anchor_; }
  PegPoint Current() const { return current_; }
  // Undo puts a saved band back (highlighted when active).
  void SetBand(PegPoint anchor, PegPoint current, uint8_t active);

 private:
  friend class WorksheafSelectState;
  void Highlight();
  void UnHighlight();
  // The band handed to one editor: pen down, move (and up unless the pen
  // is still down) replayed on it.
  void PassToWindow(MathWindowQV* window);
  void ReleaseCapture();
  int16_t Top() const { return StartPoint(true).y; }
  int16_t Bottom() const { return EndPoint(true).y; }

  WorksheafModuleWindow* window_;
  PegPoint anchor_{};
  PegPoint current_{};
  // Where the pen is while dragging (the band's end before scrolling).
  PegPoint pen_{};
  uint8_t active_ = 0;
  uint8_t dragging_ = 0;
};
