// DDDGraphNoteBook: the tabbed window that fills the 3D Graph editor. Five
// pages, one per sheet of twenty surfaces, named from the "Sheet3D" record,
// share one scrolling client that holds the DDDLineControls of the current
// sheet; the lines are rebuilt whenever the sheet changes. It owns the sheet
// operations (switching after storing every line, renaming by tapping the
// current tab, Default Name, Clear Sheet, Clear All) and the kind that empty
// lines take (z = f(x, y) or parametric).
#pragma once

#include <cstdint>
#include <vector>

#include "apps/graphtable/editor/editor_notebook_base.h"

namespace graphtable {

class DDDLineControl;

inline constexpr uint16_t kSurfaceNotebookId = 2550;

class DDDGraphNoteBook : public EditorNotebookBase {
 public:
  explicit DDDGraphNoteBook(const PegRect& rect);
  ~DDDGraphNoteBook() override;

  int32_t HandleMessage(const PegMessage& message) override;
  PegThing* GetFocusTarget() override;
  std::vector<LineField*> FocusFields() const override;
  int32_t SelectTabAt(uint32_t point) override;

  void BuildLines();
  // True when a line failed or Break stopped the walk.
  bool StoreAllLines(bool check);
  // After StoreAllLines: whether a line's text is left unstored because
  // main memory had no room for it.
  bool LinesLeftUnstoredForRoom() const;
  void RelayoutLines();
  void RestackLines(DDDLineControl* line);

  // The lines top to bottom.
  std::vector<DDDLineControl*> Lines() const;
  uint16_t Kind() const { return kind_; }

 private:
  void DefaultNameOf(uint8_t sheet);
  void RenameSheet();
  void ClearAll();
  void ClearSheet();
  void KindChosen(uint16_t kind);

  uint16_t kind_ = 3123;
};

}  // namespace graphtable
