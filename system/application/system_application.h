// The System application (table index 16): its frame and the memory-usage
// window, one row per main-memory category with its size and the free
// bytes below; Memory ▸ Clear deletes the chosen category's items, Reset ▸
// Setup and Reset ▸ Main Memory reset after a question (every destructive
// command asks first; No keeps everything); System ▸ Language and System ▸
// Keyboard choose the calculator language and the soft keyboard's layout.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"

class QVListBox;
class PegPresentationManager;

constexpr int kSystemApplicationIndex = 16;
constexpr uint16_t kSystemWindowId = 220;
constexpr uint8_t kSystemWindowKind = 220;
enum : uint16_t {
  kCmdSystemClear = 3101,
  kCmdSystemResetSetup = 3102,
  kCmdSystemResetMemory = 3103,
  kCmdSystemLanguage = 3104,
  kCmdSystemKeyboard = 3105,
};
constexpr uint16_t kSystemUsageListId = 3100;

class SystemMemoryWindow : public QVModuleWindow {
 public:
  SystemMemoryWindow(const PegRect& rect, QVMainFrame* frame);
  int32_t HandleMessage(const PegMessage& message) override;
  const PegMenuDescription* GetMenuDescription() override;

  // Builds the rows again from main memory.
  void Rebuild();
  void Dump(std::FILE* out);
  QVListBox* UsageList() const { return list_; }

 private:
  void ClearChosenCategory();
  void ResetSetup();
  void ResetMemory();

  QVListBox* list_ = nullptr;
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
