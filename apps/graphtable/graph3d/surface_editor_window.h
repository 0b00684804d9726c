// DDDGraphEditorWindow: the 3D Graph application's surface list (window
// kind 209). It holds the 3D notebook with its surface lines, a toolbar
// (draw, the z=/parametric kind button, 3D View Window, Delete, Main, the s
// and t keys), the menu bar and the graph status bar. Only the draw command
// stores the lines (with checking) before it opens its window; leaving the
// editor stores them without checking; sheet and kind commands go on to the
// notebook. Also the module's small shared operations.
#pragma once

#include <cstdint>

#include "framework/qv_module_window.h"

class QVMultiButton;

namespace graphtable {

class DDDGraphNoteBook;

inline constexpr uint16_t kEditor3DWindowId = 209;
inline constexpr uint8_t kEditor3DWindowKind = 209;

class DDDGraphEditorWindow : public QVModuleWindow {
 public:
  DDDGraphEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document, QVMainFrame* frame);
  ~DDDGraphEditorWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  void OnActivate() override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar*) override {}
  void FillToolbar() override;
  void SetupToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
  PegThing* GetFocusTarget() override;
  // Gives the input focus to the window itself (not to its first field).
  void FocusItself();

  DDDGraphNoteBook* Notebook() const;
  QVMultiButton* KindButton() const { return kindButton_; }

 private:
  void BuildNotebook();
  void RebuildNotebook();
  void UpdateStatusBar();
  void Forward(const PegMessage& message);

  QVMultiButton* kindButton_ = nullptr;
  uint8_t focusItself_ = 0;
};

// Queues for the target the signal a widget of that id sends when clicked.
void PostCommandSignal(uint16_t id, PegThing* target);
// With a math editing window focused: inserts s (command 3000) or t (any
// other) at its caret and answers true; false otherwise.
bool InsertSurfaceParameter(uint16_t command);
// The last object of the thing's child list (it has at least one child).
PegThing* LastChildOf(const PegThing* thing);

}  // namespace graphtable
