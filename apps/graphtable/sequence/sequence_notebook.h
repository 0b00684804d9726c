// SequenceNoteBook: the two pages "Recursive" and "Explicit" of the Sequence
// editor. Both pages share one scrolling client holding the lines of the
// page shown: for a, b and c the definition line of the current kind (the
// recursion kind of setup byte 30 on Recursive, explicit on Explicit) and
// the start-value lines that kind needs. The lines are rebuilt from main
// memory whenever the page or the kind changes.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/graphtable/editor/editor_notebook_base.h"

namespace graphtable {

class SequenceLineControl;

inline constexpr uint16_t kSequenceNotebookId = 2550;

class SequenceNoteBook : public EditorNotebookBase {
 public:
  explicit SequenceNoteBook(const PegRect& rect);
  ~SequenceNoteBook() override;

  int32_t HandleMessage(const PegMessage& message) override;
  PegThing* GetFocusTarget() override;
  std::vector<LineField*> FocusFields() const override;

  void BuildLines();
  // Stores the edited lines: true when one failed or a Break stopped the
  // walk (shown and stopped at once with stopOnError).
  bool StoreAllLines(bool stopOnError);
  // Places the lines below the given one (all when null) one pixel apart.
  void RestackLines(SequenceLineControl* line);

  // The lines top to bottom.
  std::vector<SequenceLineControl*> Lines() const;
  SequenceLineControl* LineBelow(const SequenceLineControl* line) const;
  SequenceLineControl* LineAbove(const SequenceLineControl* line) const;
  uint16_t CurrentKind() const { return kind_; }

 private:
  void ClearAll();
  void ClearSheet();
  void Rebuild();

  uint16_t kind_ = 3136;
};

// The start-value slots of a kind, 0-terminated (3136: slot 1; 3137: 2;
// 3138: 1, 2; 3139: 2, 3; explicit: none).
const int32_t* StartValueSlots(uint16_t kind);
// Queues the redraw command for a shown sequence graph window.
void NotifySequenceGraph();

}  // namespace graphtable
