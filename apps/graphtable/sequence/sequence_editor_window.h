// SequenceEditorWindow (window 210): the Sequence application's first
// window, the notebook of the pages Recursive and Explicit in which the
// sequences a, b and c are defined. Its toolbar holds the table display
// drop-down, the range button, the recursion-kind drop-down (on Explicit a
// button that types n), the graph, RUN and Delete buttons; its menus insert
// the sequence names, choose the recursion kind and the Σ display. Every
// line is stored before another window of the application opens.
#pragma once

#include <cstdint>

#include "apps/graphtable/editor/editor_window_base.h"

class QVDropDownButton;
struct PegMenuDescription;

namespace graphtable {

class SequenceNoteBook;

inline constexpr uint8_t kSequenceEditorWindowKind = 210;

class SequenceEditorWindow : public EditorWindowBase {
 public:
  SequenceEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document, QVMainFrame* frame);
  ~SequenceEditorWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void OnActivate() override;
  void FillToolbar() override;
  void SetupToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  SequenceNoteBook* Notebook() const;
  QVDropDownButton* RecursionDropDown() const { return recursionDropDown_; }
  QVDropDownButton* DisplayDropDown() const { return displayDropDown_; }
  void UpdateMenus();
  void RebuildToolbar();

 private:
  void BuildNotebook() override;
  bool StoreThenOpen(uint16_t command);
  void ChooseRecursionKind(uint16_t kind, bool fromMenu);
  void Refresh(const PegMessage& message);

  QVDropDownButton* recursionDropDown_ = nullptr;
  QVDropDownButton* displayDropDown_ = nullptr;
};

// With a math editing window focused: the text of the menu entry with that
// command (the description searched depth first) is inserted at its caret
// ("rSolve(" for 3181, the summation template for 3182). True when the
// entry was found.
bool InsertMenuItemText(const PegMenuDescription* menu, uint16_t command);

}  // namespace graphtable
