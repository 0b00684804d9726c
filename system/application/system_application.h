// The System application (table index 16): its frame and the memory-usage
// window, one row per main-memory category with its size and the free
// bytes below, or (Memory ▸ Storage Memory) one row per notebook file of the
// storage memory with the free kilobytes; Memory ▸ Clear deletes the chosen
// category's items or notebook file, Memory ▸ Clear All every notebook, Reset ▸
// Setup and Reset ▸ Main Memory reset after a question (every destructive
// command asks first; No keeps everything); System ▸ Language and System ▸
// Keyboard choose the calculator language and the soft keyboard's layout,
// System ▸ Shift Keys edits the Shift-key assignments. Memory ▸ Import
// opens the storage view of exported-data files on the flash drive, Memory
// ▸ Export the Variable Manager's "Export Variables" form (both through the
// framework's hooks, which the storage screens install).
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"

class QVListBox;
class PegPresentationManager;

constexpr int kSystemApplicationIndex = 16;
constexpr uint8_t kSystemWindowKind = 220;
enum : uint16_t {
  kCmdSystemClear = 3101,
  kCmdSystemResetSetup = 3102,
  kCmdSystemResetMemory = 3103,
  kCmdSystemLanguage = 3104,
  kCmdSystemKeyboard = 3105,
  kCmdSystemMemoryTab = 3106,
  kCmdSystemNotebookTab = 3107,
  kCmdSystemClearAll = 3108,
  kCmdSystemShiftKeys = 3109,
  kCmdSystemImport = 3110,
  kCmdSystemExport = 3111,
  kCmdSystemInitialize = 3112,
};
// The window's two lists: main memory by category, and the notebook files
// of the storage memory.
enum class SystemTab : uint8_t { kMemory, kNotebooks };
constexpr uint16_t kSystemUsageListId = 3100;

class SystemMemoryWindow : public QVModuleWindow {
 public:
  SystemMemoryWindow(const PegRect& rect, QVMainFrame* frame);
  int32_t HandleMessage(const PegMessage& message) override;
  const PegMenuDescription* GetMenuDescription() override;
  // The usage list keeps filling the client area (the soft keyboard's
  // half of the screen, a turn of the screen).
  void Resize(const PegRect& rect) override;

  // Builds the rows again from main memory.
  void Rebuild();
  void Dump(std::FILE* out);
  void ShowTab(SystemTab tab);
  QVListBox* UsageList() const { return list_; }

 private:
  // Clear: the chosen category's items, or the chosen notebook file.
  void ClearChosenCategory();
  void ClearChosenNotebook();
  // Reset ▸ Initialize: after a question, the setup, the main memory and
  // the storage memory (notebooks and files; add-ins and language files
  // stay) return to a new calculator's state.
  void InitializeAll();
  // Clear All: every notebook file and folder, or (on the memory list) the
  // reset of main memory.
  void ClearAll();
  void ResetSetup();
  void ResetMemory();
  // The list's place: the client area less a 2-pixel margin.
  PegRect ListRect() const;

  QVListBox* list_ = nullptr;
  SystemTab tab_ = SystemTab::kMemory;
};

class SystemAplWindow : public QVMainFrame {
 public:
  explicit SystemAplWindow(const PegRect& rect);
  SystemMemoryWindow* Window() const { return window_; }

 private:
  SystemMemoryWindow* window_ = nullptr;
};

void LaunchSystemApplication(PegPresentationManager* manager);
// Registers the application, its window and the window's dump, and installs
// the categories' sizes into the memory-usage lists.
void RegisterSystemApplication();
