// GraphNoteBook: the tabbed window that fills the Graph & Table editor.
// Five pages, one per sheet, named on the tabs from the "Sheet" record, all
// sharing one scrolling client window that holds the twenty LineControls of
// the current sheet; the lines are rebuilt whenever the sheet changes. It
// owns the sheet operations: switching (after storing every line), renaming
// by tapping the current tab, default names, Clear Sheet and Clear All, the
// default type of empty lines, and opening and saving graph memories.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/graphtable/editor/editor_notebook_base.h"

namespace graphtable {

class LineControl;
class LineField;

inline constexpr uint16_t kGraphNotebookId = 2550;

class GraphNoteBook : public EditorNotebookBase {
 public:
  explicit GraphNoteBook(const PegRect& rect);
  ~GraphNoteBook() override;

  int32_t HandleMessage(const PegMessage& message) override;
  PegThing* GetFocusTarget() override;
  int32_t SelectTabAt(uint32_t point) override;
  std::vector<LineField*> FocusFields() const override;

  void BuildLines();
  // True when a line failed or Break stopped the walk.
  bool StoreAllLines(bool check, bool deleteFirst);
  // After StoreAllLines: whether a line's text is left unstored because
  // main memory had no room for it.
  bool LinesLeftUnstoredForRoom() const;
  void RelayoutLines();
  // Places every line below the given one (all lines when null) one pixel
  // under the previous one.
  void RestackLines(LineControl* line);

  // The lines top to bottom.
  std::vector<LineControl*> Lines() const;
  LineControl* LineBelow(const LineControl* line) const;
  LineControl* LineAbove(const LineControl* line) const;
  uint16_t DefaultType() const { return defaultType_; }
  void SetDefaultType(uint16_t type) { defaultType_ = type; }

 private:
  void SetSheetName(uint8_t sheet, const char* name);
  void DefaultSheetNameOf(uint8_t sheet);
  void RenameSheet();
  void ClearAll();
  void ClearSheet();
  void TypeChosen(uint16_t type);
  void OpenGraphMemory();
  void SaveGraphMemory();

  uint16_t defaultType_ = 3123;
};

}  // namespace graphtable
