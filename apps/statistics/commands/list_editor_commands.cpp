// DispStat, MultiSortA, MultiSortD, DispListEditor and DefaultListEditor run
// from a program, with the reload of an open list editor after its lists or
// settings changed.
#include <cstdint>
#include <cstring>

#include "apps/statistics/commands/stat_app_commands.h"
#include "apps/statistics/commands/stat_program_readers.h"
#include "apps/statistics/listeditor/list_editor_window.h"
#include "apps/statistics/listeditor/list_sort_dialogs.h"
#include "apps/statistics/calc/sw_disp_stat_window.h"
#include "framework/qv_main_frame.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/commands/command_frame.h"
#include "system/applications.h"
#include "system/setup_flags.h"
#include "system/window_kinds.h"

namespace {

// Shows collected statistics results, sorts lists named in a statement, and opens or resets the
// list editor. The functions share state through the main frame's windows and the stored list
// settings, so a sort or a reset is followed by a grid reload in editors already open. Errors
// travel back as the return value.
constexpr uint8_t kSetupCellWidthFlag = 6;

ListEditorWindowMW* AsListEditor(QVModuleWindow* window) {
  // The kind is checked before the cast, and an empty window slot gives null, so callers can pass
  // either slot unchecked.
  if (window == nullptr || window->type_code != kListEditorWindowKind) return nullptr;
  return static_cast<ListEditorWindowMW*>(window);
}

}  // namespace

void RefreshOpenListEditors(bool home) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  ListEditorWindowMW* first = AsListEditor(frame->FirstWindow());
  ListEditorWindowMW* second = AsListEditor(frame->SecondWindow());
  if (first != nullptr) first->ReloadGrid(home);
  // If both slots hold the same window, it is reloaded once only.
  if (second != nullptr && second != first) second->ReloadGrid(home);
}

uint16_t DispStatCommand(const char*) {
  StatCalcSetup record;
  // Any failure to collect results is reported as 33, whatever code the collector gave.
  if (CollectStatResults(&record) != 0) return 33;
  return static_cast<uint16_t>(OpenDispStatWindow(record));
}

uint16_t MultiSortCommand(const char* cursor, bool ascending) {
  StatTemporaryScope temporaries;
  const uint32_t count = StatCountArguments(cursor);
  // The limit is tested before the loop because lists has room for exactly kSortMaxLists names.
  if (count > static_cast<uint32_t>(kSortMaxLists)) return 45;
  if (count == 0) return 2;
  SortListName lists[kSortMaxLists];
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) ProgSkipSeparator(&cursor);
    uint8_t flags = 0;
    StatListArgument list;
    // A bad argument returns here, before SortChosenLists has run, so a half-read statement sorts
    // nothing.
    if (uint16_t code = ParseListArgument(StatListKind::kXList, &cursor, &list, &flags)) return code;
    std::memcpy(lists[i].folder, list.folder, sizeof list.folder);
    std::memcpy(lists[i].name, list.name, sizeof list.name);
  }
  const int32_t code = SortChosenLists(ascending, lists, static_cast<int>(count));
  // The reload also runs when the sort returned an error. Passing false leaves the editor's
  // position alone.
  RefreshOpenListEditors(false);
  return static_cast<uint16_t>(code);
}

uint16_t DispListEditorCommand(const char*) {
  shell::CreateModuleWindow(kListEditorWindowKind, GetMainFrame(), true, 0);
  return 0;
}

uint16_t DefaultListEditorCommand(const char*) {
  shell::SetSetupFlag(kSetupCellWidthFlag, 1);
  ListSysReset();
  QVMainFrame* frame = GetMainFrame();
  // The setup flag and the lists are reset whether or not an editor is visible; only the reload
  // and the window call depend on one. The answer is 0 either way.
  if (frame != nullptr && AsListEditor(frame->GetOtherVisibleWindow()) != nullptr) {
    AsListEditor(frame->GetOtherVisibleWindow())->ReloadGrid(true);
    shell::CreateModuleWindow(kListEditorWindowKind, frame, true, 0);
  }
  return 0;
}
