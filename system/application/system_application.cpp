/*
 * Shows how main memory or the storage memory is used, one row per category or notebook file, and
 * carries out the menu commands that clear, reset, import and export. Commands arrive as click
 * signals in HandleMessage and act on the selected row, whose position doubles as the index into
 * the usage list. The rows are copied texts, so the clearing and resetting commands end with
 * Rebuild, Invalidate and Draw. The window is created either by the application's own frame or by
 * the registered factory, and RegisterSystemApplication makes both known to the shell.
 */
#include "system/application/system_application.h"

#include <string>
#include <vector>

#include "framework/dialogs/files_screen.h"
#include "framework/framework_shell_hooks.h"
#include "framework/controls/qv_list_box.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"
#include "platform/host_display.h"
#include "storage/flash/screens/memory_usage.h"
#include "system/application/memory_categories.h"
#include "system/application/shift_key_assign_dialog.h"
#include "system/applications.h"
#include "storage/objects/qv_string.h"
#include "system/generated/system_menus.h"
#include "system/messages.h"
#include "system/setup/setup_dialogs.h"

namespace {

constexpr uint16_t kUsageListStyle = 0x8000;
// The storage screen's Import kind and its title ("Import").
constexpr int32_t kStorageImportKind = 3;
constexpr uint16_t kImportTitle = 1613;

// The rows' texts: the category's label and its bytes.
class UsageRows : public QVListBoxContents {
 public:
  explicit UsageRows(std::vector<std::string> texts) : texts_(std::move(texts)) {}
  int16_t Count() override { return static_cast<int16_t>(texts_.size()); }
  // An index outside the rows, negative ones included, gives null.
  const char* ItemText(int16_t index) override {
    return index >= 0 && static_cast<size_t>(index) < texts_.size() ? texts_[static_cast<size_t>(index)].c_str()
                                                                     : nullptr;
  }
  // Copies the texts as well, so a clone does not depend on its source. That matters because
  // Rebuild passes SetContents a local object that is gone when Rebuild returns.
  QVListBoxContents* Clone() override { return new UsageRows(texts_); }

 private:
  std::vector<std::string> texts_;
};

// The usage list of a tab as it is now: the main-memory categories, or the
// notebook files of the storage memory.
MemoryUsageList CurrentUsage(SystemTab tab) {
  // The caller owns the result and calls Release when it has finished with the rows.
  MemoryUsageList usage;
  if (tab == SystemTab::kNotebooks)
    BuildNotebookUsage(usage, false);
  else
    BuildCategoryUsage(usage, false);
  return usage;
}

SystemMemoryWindow* ActiveSystemWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  // The cast relies on the kind code, which the constructor of SystemMemoryWindow sets; a window
  // of another class must not use the same code.
  return active != nullptr && active->type_code == kSystemWindowKind ? static_cast<SystemMemoryWindow*>(active)
                                                                     : nullptr;
}

bool DumpSystemWindow(std::FILE* out) {
  SystemMemoryWindow* window = ActiveSystemWindow();
  // Writes nothing and returns false when another window is active or a popup covers the frame.
  if (window == nullptr || PopupCoversFrame()) return false;
  window->Dump(out);
  return true;
}

QVModuleWindow* CreateSystemWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  // A frame holds one window of this kind: a second request gets the existing one back, without
  // showing or focusing it again.
  if (QVModuleWindow* shown = frame->FindWindowByKind(kSystemWindowKind)) return shown;
  auto* window = new SystemMemoryWindow(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(window, focus);
  return window;
}

}  // namespace

SystemMemoryWindow::SystemMemoryWindow(const PegRect& rect, QVMainFrame* frame)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kSystemWindowKind;
  id = kSystemWindowKind;
  list_ = new QVListBox(ListRect(), nullptr, kSystemUsageListId, kUsageListStyle);
  AddChild(list_, false);
  // Needs list_ in place, since it reads the selection and sets the contents there. The first row
  // is selected afterwards, once there are rows; the free line guarantees at least one.
  Rebuild();
  list_->SetSelected(0);
}

PegRect SystemMemoryWindow::ListRect() const {
  return PegRect::Make(client.left + 2, client.top + 2, client.right - 2, client.bottom - 2);
}

void SystemMemoryWindow::Resize(const PegRect& rect) {
  // Comes first because ListRect is worked out from the client area.
  QVModuleWindow::Resize(rect);
  if (list_ != nullptr) list_->Resize(ListRect());
}

const PegMenuDescription* SystemMemoryWindow::GetMenuDescription() { return kSystemMenusDescription; }

void SystemMemoryWindow::Rebuild() {
  MemoryUsageList usage = CurrentUsage(tab_);
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < usage.count; ++i) {
    const MemoryUsageRow* row = usage.Row(i);
    // On the memory tab, usage row i is taken to be entry i of kMemoryCategories, so
    // BuildCategoryUsage and that table must keep the same order. ClearChosenCategory relies on it
    // too.
    const std::string label = tab_ == SystemTab::kNotebooks ? row->name
                                                            : shell::MessageTextOr(kMemoryCategories[i].labelMessage,
                                                                                   kMemoryCategories[i].label);
    texts.push_back(label + "  " + std::to_string(row->size));
  }
  const bool notebooks = tab_ == SystemTab::kNotebooks;
  // The free amount is an extra last row that stands for no category or file: with n usage rows it
  // has index n.
  texts.push_back(std::string(notebooks ? shell::MessageTextOr(2329, "Storage Memory")
                                        : shell::MessageTextOr(988, "Main Memory")) +
                  " free  " + std::to_string(usage.freeAmount) + (notebooks ? " K" : ""));
  // The selection is kept by position, not by name: after row 2 is deleted, row 2 is asked for
  // again and is then the former row 3.
  const int16_t selected = list_->Selected();
  UsageRows rows(std::move(texts));
  list_->SetContents(&rows);
  list_->SetSelected(selected);
  // The texts are copies, so the list on the screen does not need the usage rows any more.
  usage.Release();
}

void SystemMemoryWindow::ShowTab(SystemTab tab) {
  if (tab_ == tab) return;
  tab_ = tab;
  // Must precede Rebuild, which carries the current selection over and would otherwise take the
  // old tab's position to the new one.
  list_->SetSelected(0);
  Rebuild();
  Invalidate();
  Draw();
}

void SystemMemoryWindow::Dump(std::FILE* out) {
  // Builds the usage again instead of reading the shown texts, so the dump has plain row names,
  // not translated labels, and current sizes.
  MemoryUsageList usage = CurrentUsage(tab_);
  std::fprintf(out, "system tab=%s selected=%d\n", tab_ == SystemTab::kNotebooks ? "notebooks" : "memory",
               list_->Selected());
  for (uint32_t i = 0; i < usage.count; ++i)
    std::fprintf(out, "row %s %u\n", usage.Row(i)->name.c_str(), usage.Row(i)->size);
  std::fprintf(out, "free %u\n", usage.freeAmount);
  usage.Release();
}

void SystemMemoryWindow::ClearChosenNotebook() {
  // The question and the deletion use this same list, so the name in the box is that of the row
  // deleted. DeleteNotebookRow gets the position plus one: the first row, 0, is passed as 1.
  MemoryUsageList usage = CurrentUsage(SystemTab::kNotebooks);
  const int16_t chosen = list_->Selected();
  const MemoryUsageRow* row = chosen >= 0 ? usage.Row(static_cast<uint32_t>(chosen)) : nullptr;
  if (row != nullptr &&
      shell::AnswerConfirms(shell::ShowMessageBox(row->name.c_str(), shell::MessageTextOr(161, "Are you sure?"),
                                                  shell::kBoxStyleQuestion)))
    DeleteNotebookRow(usage, chosen + 1);
  // Released before Rebuild, which builds a list of its own. The rows are refreshed even when the
  // answer was no.
  usage.Release();
  Rebuild();
  Invalidate();
  Draw();
}

void SystemMemoryWindow::ClearAll() {
  if (tab_ != SystemTab::kNotebooks) {
    // Asks its own question, so none is asked here.
    ResetMemory();
    return;
  }
  MemoryUsageList usage = CurrentUsage(SystemTab::kNotebooks);
  if (shell::AnswerConfirms(shell::ShowMessageBox(shell::MessageTextOr(160, "Clear All"),
                                                  shell::MessageTextOr(161, "Are you sure?"), shell::kBoxStyleQuestion)))
    DeleteAllNotebooks(usage);
  usage.Release();
  Rebuild();
  Invalidate();
  Draw();
}

void SystemMemoryWindow::ClearChosenCategory() {
  if (tab_ == SystemTab::kNotebooks) {
    ClearChosenNotebook();
    return;
  }
  const int16_t chosen = list_->Selected();
  // Leaves out both no selection (-1) and the free line, whose index is the number of categories.
  if (chosen < 0 || chosen >= static_cast<int16_t>(std::size(kMemoryCategories))) return;
  const MemoryCategory& category = kMemoryCategories[chosen];
  const char* label = shell::MessageTextOr(category.labelMessage, category.label);
  // Tested before the question, so the user is not asked to confirm something that is then
  // refused.
  if (!shell::MemoryCategoryClearable(category.name)) {
    shell::ShowMessageBox(label, shell::MessageTextOr(185, "Can't Delete"), shell::kBoxStyleError);
    return;
  }
  if (!shell::AnswerConfirms(shell::ShowMessageBox(label, shell::MessageTextOr(161, "Are you sure?"), shell::kBoxStyleQuestion)))
    return;
  shell::ClearMemoryCategory(category.name);
  Rebuild();
  Invalidate();
  Draw();
}

void SystemMemoryWindow::ResetSetup() {
  // This method only refreshes the rows; the question and the reset are left to
  // ConfirmDefaultSetup.
  if (shell::ConfirmDefaultSetup() != kButtonOk) return;
  Rebuild();
  Invalidate();
  Draw();
}

void SystemMemoryWindow::ResetMemory() {
  if (!shell::AnswerConfirms(shell::ShowMessageBox(shell::MessageTextOr(988, "Main Memory"),
                                       shell::MessageTextOr(161, "Are you sure?"), shell::kBoxStyleQuestion)))
    return;
  // Also creates the default setup and settings again, so the rebuilt rows need not all show zero.
  shell::ResetMainMemory();
  // The Shift-key assignments of the cleared memory are the defaults again.
  kit_shell::LoadShiftKeyAssignments();
  Rebuild();
  Invalidate();
  Draw();
}

void SystemMemoryWindow::InitializeAll() {
  const char* title = shell::MessageTextOr(499, "Initialize");
  // One question covers all three steps below: main memory, the notebooks and the flash drive.
  if (!shell::AnswerConfirms(shell::ShowMessageBox(title, shell::MessageTextOr(2341, "Reset OK?\rInitialize All"),
                                                   shell::kBoxStyleQuestion)))
    return;
  shell::ResetMainMemory();
  kit_shell::LoadShiftKeyAssignments();
  // Built here whichever tab is shown, because the notebooks go even when the memory tab is open.
  MemoryUsageList notebooks;
  BuildNotebookUsage(notebooks, false);
  DeleteAllNotebooks(notebooks);
  notebooks.Release();
  // Needed as an argument of the call; the value is not read afterwards.
  uint32_t counter = 0;
  ClearFlashDrive(nullptr, &counter, 0, true);
  shell::ShowMessageBox(title, shell::MessageTextOr(501, "Initialized!"), shell::kBoxStyleError);
  Rebuild();
  Invalidate();
  Draw();
}

int32_t SystemMemoryWindow::HandleMessage(const PegMessage& message) {
  // The menu commands' clicks (their ids lie above the 16-bit signed range
  // of the kit's signal split).
  if (message.type >= kMsgFirstSignal && (message.type - kMsgFirstSignal) % 16 == kSignalClicked) {
    // A signal type is the first signal plus 16 times the id plus the signal number, so dividing
    // by 16 gives the command id: an offset of 16 * 100 + kSignalClicked is command 100.
    switch ((message.type - kMsgFirstSignal) / 16) {
      case kCmdSystemClear: ClearChosenCategory(); return 0;
      case kCmdSystemResetSetup: ResetSetup(); return 0;
      case kCmdSystemResetMemory: ResetMemory(); return 0;
      case kCmdSystemInitialize: InitializeAll(); return 0;
      case kCmdSystemMemoryTab: ShowTab(SystemTab::kMemory); return 0;
      case kCmdSystemNotebookTab: ShowTab(SystemTab::kNotebooks); return 0;
      case kCmdSystemClearAll: ClearAll(); return 0;
      case kCmdSystemShiftKeys: shell::RunShiftKeyAssignDialog(); return 0;
      case kCmdSystemImport: {
        // The storage view of exported-data files on the flash drive, whose
        // Import brings the checked ones into the calculator.
        QVString item;
        QVString folder;
        // What comes back in item and folder is not used. The rows are rebuilt because an import
        // can change what main memory holds.
        RunFlashFilesScreen(item, folder, kStorageImportKind, -1, kImportTitle);
        Rebuild();
        Invalidate();
        Draw();
        return 0;
      }
      case kCmdSystemExport:
        FrameworkHooks().RunVariableExport();
        return 0;
      case kCmdSystemLanguage:
      // Both commands share this line because the command id is itself the dialog id that
      // RunSetupDialog takes.
      case kCmdSystemKeyboard: shell::RunSetupDialog(static_cast<uint16_t>((message.type - kMsgFirstSignal) / 16)); return 0;
      // Clicks with other ids leave the switch and go to the base class, as other messages do.
      default: break;
    }
  }
  return QVModuleWindow::HandleMessage(message);
}

SystemAplWindow::SystemAplWindow(const PegRect& rect) : QVMainFrame(rect) {
  window_ = new SystemMemoryWindow(QVMainFrame::ModuleArea(), this);
  // Shown without the focus, which LaunchSystemApplication gives to the list once the frame
  // belongs to the manager.
  ShowPrimaryWindow(window_, false);
  SetBaseWindow(window_);
}

void LaunchSystemApplication(PegPresentationManager* manager) {
  // Right and bottom are inclusive, hence the - 1: a display 320 pixels wide gives 0 to 319.
  auto* frame = new SystemAplWindow(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  manager->SetFocus(frame->Window()->UsageList());
}

void RegisterSystemApplication() {
  // Installs the category sizes before the window can be opened, since BuildCategoryUsage depends
  // on that hook for its rows.
  shell::InstallMemoryCategories();
  shell::RegisterApplication(kSystemApplicationIndex, LaunchSystemApplication);
  shell::RegisterModuleWindow(kSystemWindowKind, CreateSystemWindow);
  RegisterWindowDump(kSystemWindowKind, DumpSystemWindow);
}
