// DDDGraphEditorWindow: the 3D Graph application's surface list (window
// kind 209). It holds the 3D notebook with its surface lines, a toolbar
// (draw, the z=/parametric kind button, 3D View Window, Delete, Main, the s
// and t keys), the menu bar and the graph status bar. Only the draw command
// stores the lines (with checking) before it opens its window; leaving the
// editor stores them without checking; sheet and kind commands go on to the
// notebook. Also the module's small shared operations.
#pragma once

#include <cstdint>

#include "apps/graphtable/editor/editor_window_base.h"

class QVMultiButton;

namespace graphtable {

class DDDGraphNoteBook;

inline constexpr uint8_t kEditor3DWindowKind = 209;

class DDDGraphEditorWindow : public EditorWindowBase {
 public:
  DDDGraphEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document, QVMainFrame* frame);
  ~DDDGraphEditorWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  void OnActivate() override;
  void FillToolbar() override;
  void SetupToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  DDDGraphNoteBook* Notebook() const;
  QVMultiButton* KindButton() const { return kindButton_; }

 private:
  void BuildNotebook() override;
  void RebuildNotebook();

  QVMultiButton* kindButton_ = nullptr;
};

// With a math editing window focused: inserts s (command 3000) or t (any
// other) at its caret and answers true; false otherwise.
bool InsertSurfaceParameter(uint16_t command);
// The last object of the thing's child list (it has at least one child).
PegThing* LastChildOf(const PegThing* thing);

}  // namespace graphtable
