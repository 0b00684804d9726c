// The three editors of the Differential Equation Graph (equations, initial
// conditions, function graphs): their toolbars and menus, the factory's and
// the notebook strip's form of the equation editor, and the editors' dump.
#include <string>
#include <vector>

#include "apps/diffeq/fieldgraph/document/equation_document.h"
#include "apps/diffeq/fieldgraph/document/field_document.h"
#include "apps/diffeq/fieldgraph/document/field_document_store.h"
#include "apps/diffeq/fieldgraph/editors/equation_editor_window.h"
#include "apps/diffeq/fieldgraph/field_module_window.h"
#include "apps/diffeq/fieldgraph/generated/field_editor_menus.h"
#include "apps/diffeq/fieldgraph/generated/graph_editor_menus.h"
#include "apps/diffeq/fieldgraph/generated/ic_editor_menus.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "guikit/widgets/windows/notebook.h"
#include "matheditor/rows/labeled_math_window.h"
#include "matheditor/rows/positioning_window.h"
#include "matheditor/rows/rows_dump.h"
#include "mathml/unicode_converter.h"
#include "system/applications.h"

namespace {

// Every table below ends in this value, and the FillToolbar methods pass them on with no separate
// length.
constexpr uint16_t kEnd = 0xFFFF;
// Toolbar tables: a command, or 0 the type drop-down, 1 the style one.
constexpr uint16_t kEquationButtons[] = {3097, 0, 1905, 203, 1029, kEnd};
// This table holds 1 but no 0, so the initial-condition toolbar gets the style drop-down and no
// type drop-down.
constexpr uint16_t kConditionButtons[] = {3097, 1, 1905, 203, 1029, kEnd};
// The only table with both 0 and 1, so the graph editor's toolbar has the type drop-down and the
// style one.
constexpr uint16_t kGraphButtons[] = {3097, 0, 1905, 203, 1, 1029, kEnd};
// In a type table 0 is an ordinary entry, not the drop-down mark of the button tables, so zero
// could not end it.
constexpr uint16_t kEquationTypes[] = {1, 2, 0, kEnd};
// The same two row types that GGraphEditorWindow::HandleMessage sets from the Type menu; a type
// added here needs its menu case there as well.
constexpr uint16_t kGraphTypes[] = {17, 20, kEnd};
constexpr uint16_t kLineStyles[] = {1, 2, kEnd};
// The graph editor's Type menu: f(x), Parametric.
constexpr uint16_t kMenuFunction = 2257;
constexpr uint16_t kMenuParametric = 2259;

// Keeps to one equation editor per frame: one that is already there is activated with the caller's
// focus choice and returned, and only otherwise is a new one built. The empty folder and item make
// the constructor use the default save names.
QVModuleWindow* CreateEditorWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kEquationEditorWindowKind)) {
    frame->ActivateWindow(shown, focus);
    return shown;
  }
  // Made for the split view; the caller places it.
  return new VFieldEditorWindow(frame->GetSplitRect(frame->ActiveWindow()), frame, "", "", true);
}

// Builds a new window on each call without looking for an existing one. The document is marked as
// having no signature, and the given folder and item reach the constructor, which replaces them if
// either is missing.
QVModuleWindow* CreateStripEditorWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char* folder,
                                        const char* item) {
  return new VFieldEditorWindow(rect, frame, folder, item, false);
}

}  // namespace

// For an editor over a document that already exists: nothing is loaded or saved here, unlike in
// the constructor below.
VFieldEditorWindow::VFieldEditorWindow(const PegRect& rect, QVModuleWindow* opener, VFieldDocument* document,
                                       QVMainFrame* frame, bool fixed)
    : QVEquationEditorWindow(rect, opener, document, frame, fixed) {}

VFieldEditorWindow::VFieldEditorWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item,
                                       bool withSignature)
    : QVEquationEditorWindow(rect, frame) {
  // A running window may hold changes that are not in main memory yet. They are written first, so
  // that the load below reads the present state and not an older one.
  if (frame != nullptr) SaveRunningDocument();
  auto* doc = new VFieldDocument(frame);
  doc->withSignature = withSignature ? 1 : 0;
  // Both names must be there. A folder with an empty item counts as unnamed, and then both
  // defaults are used, not a mix of the two.
  const bool named = folder != nullptr && *folder != 0 && item != nullptr && *item != 0;
  doc->folderName = named ? folder : kFieldSaveFolder;
  doc->itemName = named ? item : kFieldSaveItem;
  // The empty document goes in first, so the window has one even if the load returns null; a
  // loaded document then replaces it. BuildContent comes last, because it has to work from the
  // document that stays.
  SetDocument(doc);
  if (VFieldDocument* loaded = LoadDocumentFromMainMemory(*doc)) SetDocument(loaded);
  BuildContent();
}

void VFieldEditorWindow::FillToolbar() { FillEditorToolbar(kEquationButtons, kEquationTypes, kLineStyles); }

const PegMenuDescription* VFieldEditorWindow::GetMenuDescription() { return kFieldEditorMenusDescription; }

VFieldICEditorWindow::VFieldICEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVEquationDocument* document,
                                           QVMainFrame* frame)
    : QVEquationEditorWindow(rect, opener, document, frame, false) {}

void VFieldICEditorWindow::FillToolbar() { FillEditorToolbar(kConditionButtons, kEquationTypes, kLineStyles); }

const PegMenuDescription* VFieldICEditorWindow::GetMenuDescription() { return kICEditorMenusDescription; }

GGraphEditorWindow::GGraphEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVEquationDocument* document,
                                       QVMainFrame* frame)
    : QVEquationEditorWindow(rect, opener, document, frame, false) {}

int32_t GGraphEditorWindow::HandleMessage(const PegMessage& message) {
  // The two Type commands are taken before the base class sees them and change the type of the
  // focused row only.
  if (message.type == PegSignalType(kMenuFunction, kSignalClicked)) {
    SetFocusedRowType(17);
    return 0;
  }
  if (message.type == PegSignalType(kMenuParametric, kSignalClicked)) {
    SetFocusedRowType(20);
    return 0;
  }
  // The base class acts on the message, but its result is not passed on: the caller gets 0 on
  // every path.
  QVEquationEditorWindow::HandleMessage(message);
  return 0;
}

void GGraphEditorWindow::FillToolbar() { FillEditorToolbar(kGraphButtons, kGraphTypes, kLineStyles); }

const PegMenuDescription* GGraphEditorWindow::GetMenuDescription() { return kGraphObjectEditorMenusDescription; }

namespace {

// A row grows over a converted input that it partly hides in the frame's
// active equation editor, not in the initial-condition editor; in the
// graph-object editor by 20 pixels more.
int32_t EditorRowGrowth() {
  QVMainFrame* frame = GetMainFrame();
  auto* editor = dynamic_cast<QVEquationEditorWindow*>(frame != nullptr ? frame->ActiveWindow() : nullptr);
  QVEquationDocument* doc = editor != nullptr ? editor->EquationDocument() : nullptr;
  // A null editor gives a null doc, so type_code is read only from an existing editor. The result
  // -1 means no growth, while 0 means growth without extra pixels: current editor 0 gives 0, 1
  // gives -1 and 2 gives 20.
  if (doc == nullptr || editor->type_code != kEquationEditorWindowKind) return -1;
  const int32_t current = doc->GetCurrentEditor();
  if (current == 1) return -1;
  return current == 2 ? 20 : 0;
}

}  // namespace

// One window kind is the key for the factory, the strip form and the dump.
// RegisterFieldApplication calls this as its last step.
void RegisterEquationEditorWindows() {
  rows::SetRowGrowthRule(EditorRowGrowth);
  shell::RegisterModuleWindow(kEquationEditorWindowKind, CreateEditorWindow);
  shell::RegisterStripWindow(kEquationEditorWindowKind, CreateStripEditorWindow);
  RegisterWindowDump(kEquationEditorWindowKind, DumpEquationEditorWindow);
}

bool DumpEquationEditorWindow(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  auto* editor = dynamic_cast<QVEquationEditorWindow*>(active);
  // A false return comes before anything is printed, so the caller never gets half a dump.
  if (editor == nullptr || PopupCoversFrame()) return false;
  const int page = editor->notebook != nullptr ? editor->notebook->CurrentPage() : 0;
  std::fprintf(out, "editor page=%d rows=%d fixed=%d\n", page, editor->rowCount, editor->fixedRows);
  std::string tabs;
  // The bar is put before each tab but the first, so three tabs give "a|b|c". A tab without text
  // leaves an empty place, which keeps the positions of the others. With no notebook the list is
  // empty.
  for (uint8_t i = 0; editor->notebook != nullptr && i < editor->notebook->PageCount(); ++i) {
    if (i != 0) tabs += '|';
    const char* text = editor->notebook->TabText(i);
    tabs += text != nullptr ? text : "";
  }
  std::fprintf(out, "tabs %s\n", Utf8FromCalcTextEscaped(tabs.c_str()).c_str());
  if (editor->rows != nullptr)
    for (const std::string& line : rows::DescribeRows(*editor->rows)) {
      // The row count is in the head line already.
      if (line.rfind("rows ", 0) == 0) continue;
      std::fprintf(out, "%s\n", Utf8FromCalcTextEscaped(line.c_str()).c_str());
    }
  return true;
}
