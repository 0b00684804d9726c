/*
 * Hooks the statistics application into the shell and describes its list editor as text.
 * Registration hands the shell a launch function and two ways to build the editor, and lets the
 * application's other screens register themselves. Launching builds a main frame with the editor
 * as its base window. The text dump finds the editor through the main frame's active window, so it
 * works on whatever that editor currently displays.
 */
#include "apps/statistics/statistics_application.h"

#include <string>

#include "apps/statistics/calc/calc_result_disp.h"
#include "apps/statistics/calc/set_calculation.h"
#include "apps/statistics/graphs/set_stat_graphs.h"
#include "apps/statistics/calc/sw_disp_stat_window.h"
#include "apps/statistics/graphs/stat_graph_accessors.h"
#include "apps/statistics/graphs/stat_graph_window_opening.h"
#include "apps/statistics/commands/stat_app_commands.h"
#include "apps/statistics/listeditor/hex_editor.h"
#include "apps/statistics/listeditor/list_editor_child.h"
#include "apps/statistics/listeditor/list_editor_window.h"
#include "apps/statistics/listeditor/list_sort_dialogs.h"
#include "apps/statistics/listeditor/list_csv.h"
#include "apps/statistics/probability/prob_application.h"
#include "apps/statistics/wizard/stat_wizard_panel.h"
#include "apps/statistics/wizard/wizard_distribution_graph.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "statistics/app/list_sys.h"
#include "system/applications.h"
#include "system/kernel_start.h"
#include "system/window_kinds.h"

namespace {

// Keeps one list editor per frame: a window of this kind already in the frame is activated and
// returned, and a new one is built only when the search finds none.
QVModuleWindow* CreateListEditor(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kListEditorWindowKind)) {
    // Brought forward, as from the graph editor's list button.
    frame->ActivateWindow(shown, focus);
    return shown;
  }
  auto* editor = new ListEditorWindowMW(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(editor, focus);
  return editor;
}

// A notebook strip's list editor: the lists live in "system", which the
// strip's settings image brings along.
QVModuleWindow* CreateStripListEditor(uint16_t, const PegRect& rect, QVMainFrame* frame, const char*, const char*) {
  if (frame == nullptr) return nullptr;
  // Unlike CreateListEditor, this neither looks for an existing editor nor shows the new one; it
  // is built in the caller's rectangle and handed back.
  return new ListEditorWindowMW(rect, frame);
}

ListEditorWindowMW* ActiveListEditor() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  // The kind check is what makes the downcast below valid; another active window gives null.
  if (active == nullptr || active->type_code != kListEditorWindowKind) return nullptr;
  return static_cast<ListEditorWindowMW*>(active);
}

// A calculator text in UTF-8; a two-byte character the character table
// does not map is written as \xHH\xHH.
std::string Shown(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  for (const auto* p = reinterpret_cast<const uint8_t*>(text); *p != 0;) {
    // Bytes 0xEC to 0xEE lead a two-byte character. The test of p[1] treats a lead byte at the
    // very end as a single byte, so the step at the loop's end cannot jump over the terminator.
    const bool pair = *p >= 0xEC && *p <= 0xEE && p[1] != 0;
    // The lead byte goes high: 0xEC followed by 0x41 gives 0xEC41.
    const uint16_t code = pair ? static_cast<uint16_t>((p[0] << 8) | p[1]) : *p;
    const uint16_t unit = UnicodeConverter::CharToUnicode(code);
    // A code that comes back unchanged counts as unmapped. Single bytes below 0x80 are exempt,
    // since ASCII normally maps to itself and must not be written as hex.
    if ((pair && unit == code) || (!pair && code >= 0x80 && unit == code)) {
      char hex[12];
      for (int i = 0; i < (pair ? 2 : 1); ++i) {
        std::snprintf(hex, sizeof hex, "\\x%02X", p[i]);
        out += hex;
      }
    } else {
      const char chars[3] = {static_cast<char>(p[0]), pair ? static_cast<char>(p[1]) : '\0', '\0'};
      out += Utf8FromCalcText(chars);
    }
    p += pair ? 2 : 1;
  }
  return out;
}

// Turns a missing prompt or null text into an empty string, so callers can test the first
// character directly.
const char* PromptText(const PegPrompt* prompt) {
  const char* text = prompt != nullptr ? const_cast<PegPrompt*>(prompt)->DataGet() : nullptr;
  return text != nullptr ? text : "";
}

}  // namespace

void LaunchStatisticsApplication(PegPresentationManager* manager) {
  shell::StartAlgebraKernel();
  // The rectangle's corners are inclusive, hence the minus one: a width of 320 spans 0 to 319.
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  auto* editor = new ListEditorWindowMW(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(editor, false);
  frame->SetBaseWindow(editor);
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the list editor is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  editor->Grid()->FocusCurrent(true);
}

void RegisterStatisticsApplication() {
  SetStatCalcResetHook(ClearCalcResultState);
  InstallStatisticsProgramCommands();
  InstallStatGraphAccessors();
  InstallStatGraphWindowServices();
  RegisterDialogDump(DumpSetStatGraphs);
  RegisterDialogDump(DumpCalcResultDisp);
  RegisterDialogDump(DumpSetCalculation);
  RegisterDialogDump(DumpSortDialog);
  RegisterDialogDump(DumpHexEditor);
  InstallListCsvScreens();
  RegisterProbabilityApplication();
  RegisterStatWizard();
  RegisterDispStatWindow();
  RegisterDistributionGraphWindow();
  shell::RegisterApplication(kStatisticsApplicationIndex, LaunchStatisticsApplication);
  // Both factories are registered under the same kind, one for module windows and one for notebook
  // strips.
  shell::RegisterModuleWindow(kListEditorWindowKind, CreateListEditor);
  shell::RegisterStripWindow(kListEditorWindowKind, CreateStripListEditor);
}

bool DumpListEditor(std::FILE* out) {
  ListEditorWindowMW* editor = ActiveListEditor();
  // A dialog or box over the editor is what the screen shows.
  if (editor == nullptr || PopupCoversFrame()) return false;
  ListEditorChild* child = editor->Child();
  ListEditorWindow* grid = editor->Grid();
  std::fprintf(out, "listeditor column=%d row=%d width=%d\n", grid->Column(), grid->Row(), grid->WidthClass());
  std::fprintf(out, "entry %s|%s\n", Shown(PromptText(child->Label())).c_str(),
               Shown(child->EntryLine()->DataGet()).c_str());
  for (int slot = 0; slot < grid->VisibleColumns(); ++slot) {
    const int column = grid->FirstColumn() + slot;
    // Slots count from the left of the screen, and columns past 99 are left out: with first column
    // 97 and six slots, 97, 98 and 99 are written.
    if (column > 99) break;
    const char* name = PromptText(grid->HeaderPrompt(slot));
    std::fprintf(out, "col %d %s\n", column, name[0] != 0 ? Shown(name).c_str() : "-");
  }
  for (int slot = 0; slot < grid->VisibleColumns(); ++slot) {
    const int column = grid->FirstColumn() + slot;
    if (column > 99) break;
    for (int r = 0; r < grid->PlacedRows(); ++r) {
      const char* text = PromptText(grid->CellPrompt(slot, r));
      // Empty cells get no line, and rows are numbered in the list, not on screen: first row 5 and
      // r = 2 give row 7.
      if (text[0] != 0) std::fprintf(out, "cell %d %d %s\n", column, grid->FirstRow() + r, Shown(text).c_str());
    }
    const char* formula = PromptText(grid->FormulaPrompt(slot));
    if (formula[0] != 0) std::fprintf(out, "cal %d %s\n", column, Shown(formula).c_str());
  }
  std::string fields[3];
  if (PegStatusBar* bar = editor->StatusBar()) {
    // The three fields have ids 2 to 4. Without a status bar the strings stay empty, but the
    // status line is still written.
    for (int i = 0; i < 3; ++i) fields[i] = Shown(PromptText(bar->FindField(static_cast<uint16_t>(2 + i))));
  }
  std::fprintf(out, "status %s %s %s\n", fields[0].c_str(), fields[1].c_str(), fields[2].c_str());
  return true;
}
