// The notebook's band over several strips (its selection mode): while a
// band is active the notebook's cut, copy, paste, delete, font and number
// mode commands and its editing keys act on every strip inside it. The band
// runs from a start to an end point of the strip column; each strip inside
// it shows its whole content selected in its own editor.
//
// The band here covers whole strips: it is made by Select All (command
// 1030) over the whole column.
#pragma once

#include <cstdint>
#include <vector>

#include "guikit/core/peg_rect.h"

class PegThing;
class WorksheafModuleWindow;

constexpr uint16_t kNotebookSelectId = 2305;
constexpr uint8_t kNotebookSelectKind = 96;

class WorksheafSelect {
 public:
  explicit WorksheafSelect(WorksheafModuleWindow* window) : window_(window) {}

  bool IsActive() const { return active_ != 0; }
  // The band over the whole strip column, highlighted.
  void SelectAll();
  // The highlight goes and the band is inactive.
  void EndSelection();
  // EndSelection, then the strip at y takes the focus.
  void EndSelectionAndFocus(int16_t y);
  // The strips inside the band, top to bottom.
  std::vector<PegThing*> StripsInBand() const;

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

  // Commands and keys while the band is active: true when handled.
  bool HandleCommand(uint16_t command);
  bool HandleKey(uint16_t key);

  PegPoint Anchor() const { return anchor_; }
  PegPoint Current() const { return current_; }

 private:
  void Highlight();
  void UnHighlight();
  int16_t Top() const { return anchor_.y < current_.y ? anchor_.y : current_.y; }
  int16_t Bottom() const { return anchor_.y < current_.y ? current_.y : anchor_.y; }

  WorksheafModuleWindow* window_;
  PegPoint anchor_{};
  PegPoint current_{};
  uint8_t active_ = 0;
};
