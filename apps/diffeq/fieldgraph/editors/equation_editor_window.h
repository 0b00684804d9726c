// QVEquationEditorWindow: the Differential Equation Graph's editors (window
// kind 235). A three-page notebook ("DiffEq", "IC", "Graphs") whose pages
// share one positioning window of rows, one row control a document row. The
// editor never reads an entry itself: it asks its document for the rows,
// turns the rows' notifications into document calls (store a field, delete
// a row, change a row's type, style or check) and rebuilds a row whose shape
// changed. Switching tabs re-opens the editor of the other page in its
// place; closing it stores the document in main memory, once.
//
// VFieldEditorWindow edits the equations (the VFieldDocument itself, also
// made by the window factory and the notebook strip over the stored item),
// VFieldICEditorWindow the initial conditions, GGraphEditorWindow the
// function graphs drawn over the field; each has its toolbar and menus.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/qv_module_window.h"

class PegNotebook;
class QVDropDownButton;
class QVEquationDocument;
class VFieldDocument;

namespace rows {
class PositioningWindow;
class QVEquationLineControl;
}  // namespace rows

inline constexpr uint8_t kEquationEditorWindowKind = 235;
inline constexpr uint16_t kEditorNotebookId = 2264;

class QVEquationEditorWindow : public QVModuleWindow {
 public:
  // Without a document: an empty notebook.
  QVEquationEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVMainFrame* frame);
  QVEquationEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVEquationDocument* document,
                         QVMainFrame* frame, bool fixed);
  ~QVEquationEditorWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  // The toolbar goes with the slot: its drop-downs are forgotten.
  void DetachFromFrame() override;

  QVEquationDocument* EquationDocument() const;
  rows::QVEquationLineControl* LowestRow() const;
  // The row holding the window (the input focus when null), or null.
  rows::QVEquationLineControl* RowOf(PegThing* thing) const;
  rows::QVEquationLineControl* FindRow(int32_t id) const;
  void FocusRow(int32_t id);
  // Notes the field holding the focus, when it is one of this editor's
  // rows', as the one the user left (kept in the owner document).
  void KeepFocusOf(PegThing* focus);
  // The focus target within the row: the field the user left when it is
  // that row's, else its first field; a field with text gets its caret
  // back, or after its text, never before it.
  PegThing* FocusTargetOf(rows::QVEquationLineControl* row);

  void BuildContent();
  rows::QVEquationLineControl* BuildRows();
  void CommitModifiedFields();
  void StoreField(PegThing* source, int32_t success);
  void AppendEmptyRow(bool keepFocus);
  void RebuildRow(rows::QVEquationLineControl* row);
  void SetFocusedRowType(int32_t type);
  void ShowEditor(int32_t editor, int32_t row);
  void ClearField(PegThing* thing, bool wholeRow);
  void DeleteLine(rows::QVEquationLineControl* row);
  void ClearAll();
  void SyncToolbar();
  int32_t ForwardToGraphWindow(const PegMessage& message, bool activate);

  PegNotebook* notebook = nullptr;
  rows::PositioningWindow* rows = nullptr;
  QVDropDownButton* typeButton = nullptr;
  QVDropDownButton* styleButton = nullptr;
  int32_t rowCount = 0;
  uint8_t fixedRows = 1;
  uint8_t closed = 0;
  // The editor's page (0 equations, 1 initial conditions, 2 graphs).
  int32_t page = 0;

 protected:
  // The content is left for the caller to build (BuildContent).
  QVEquationEditorWindow(const PegRect& rect, QVMainFrame* frame) : QVModuleWindow(rect, nullptr, nullptr, frame) {}
  // The toolbar's buttons and drop-downs from a table: a button's command,
  // or 0 for the type drop-down, 1 for the style drop-down.
  void FillEditorToolbar(const uint16_t* buttons, const uint16_t* typeValues, const uint16_t* styleValues);

 private:
  // The rows of the positioning window, from the top.
  void CollectRows(rows::QVEquationLineControl** out, int* count, int capacity) const;
  void OpenMainApplication();
};

class VFieldEditorWindow : public QVEquationEditorWindow {
 public:
  VFieldEditorWindow(const PegRect& rect, QVModuleWindow* opener, VFieldDocument* document, QVMainFrame* frame,
                     bool fixed);
  // The window factory's and the notebook strip's form: the running
  // window's document stored first, then a new document read from the
  // item ("VFSave" in "system" unless both names are given).
  VFieldEditorWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item,
                     bool withSignature);
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
};

class VFieldICEditorWindow : public QVEquationEditorWindow {
 public:
  VFieldICEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVEquationDocument* document, QVMainFrame* frame);
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
};

class GGraphEditorWindow : public QVEquationEditorWindow {
 public:
  GGraphEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVEquationDocument* document, QVMainFrame* frame);
  int32_t HandleMessage(const PegMessage& message) override;
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
};

// The window factory's window 235 and the notebook's DE strip 235, and the
// editors' dump.
void RegisterEquationEditorWindows();
// `editor page=P rows=N fixed=0|1`, `tabs DiffEq|IC|Graphs`, the rows and
// `focus ROW FIELD`; false when the active window is no editor or a box or
// dialog is on top.
bool DumpEquationEditorWindow(std::FILE* out);
