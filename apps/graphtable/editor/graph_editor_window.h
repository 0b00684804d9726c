// GraphEditorWindow: the Graph & Table application's function list (window
// kind 208). It holds the graph notebook with its line controls, a toolbar
// (draw, Dynamic Graph, table, the type drop-down, View Window, table range,
// summary table), the menu bar and the graph status bar. Commands that open
// another window first store every line of the sheet with checking and open
// the window only when no line failed; leaving the editor stores the edited
// lines without checking; sheet and type commands go on to the notebook.
#pragma once

#include <cstdint>

#include "apps/graphtable/editor/editor_window_base.h"

class QVDropDownButton;

namespace graphtable {

class GraphNoteBook;

inline constexpr uint8_t kGraphEditorWindowKind = 208;

class GraphEditorWindow : public EditorWindowBase {
 public:
  GraphEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document, QVMainFrame* frame);
  ~GraphEditorWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  void OnActivate() override;
  void OnActivationLost() override;
  void FillToolbar() override;
  void SetupToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  GraphNoteBook* Notebook() const { return notebook_; }
  QVDropDownButton* TypeDropDown() const { return dropDown_; }
  // Stores every line with checking, then asks the window factory for the
  // command's window; false when a line failed.
  bool StoreThenOpen(uint16_t command);

 protected:
  // The toolbar's type drop-down over the function types, made with the
  // drop-down's parameters, kept as the editor's drop-down and appended.
  void AppendTypeDropDown(uint8_t columns, int32_t unused, uint8_t orientation);
  // A picture button with the label's picture and command id, appended.
  void AppendToolButton(uint16_t id, const char* label);

 private:
  void BuildNotebook() override;
  void RebuildNotebook();
  void RefreshMenus();
  void SelectDropDownItem(int32_t setupValue);
  void ChooseType(uint16_t type);
  void InsertBuiltIn(uint16_t command);
  void HandleCommandMessage(uint16_t command);
  // The turn of the screen asked for by message 66, ended by the redraw
  // after it.
  int32_t BeginRotation(const PegMessage& message);
  void EndRotation();

  GraphNoteBook* notebook_ = nullptr;
  QVDropDownButton* dropDown_ = nullptr;
  uint8_t rotating_ = 0;
};

}  // namespace graphtable
