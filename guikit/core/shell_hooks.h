// Services of the layers above the kit that the kit calls: message texts, the
// idle step, the Shift latch, the exit-save warning, drawing suppression, the
// pause step and a few more. The system shell, the framework and the math
// editor install their own functions in KitHooks() when the program starts;
// until then each hook has a harmless default (kept here, used by tests).
#pragma once

#include <cstdint>

class PegThing;
struct PegMessage;

struct KitShellHooks {
  // Text of a message id in the current language, or null.
  const char* (*GetMessageText)(uint32_t id);
  // The idle step run each time the queue is empty after one host event.
  void (*IdleNotify)();
  // 1 while the shell suppresses window drawing.
  uint8_t (*IsDrawingSuppressed)();
  // True when the running application is the application menu.
  bool (*PreviousApplicationWasMenu)();
  // The Shift latch of the calculator keyboard (0 off, 3 on).
  uint8_t (*ShiftLatchState)();
  void (*SetShiftLatchState)(uint8_t state);
  // The code left when the state cannot be saved at exit (0: none).
  uint32_t (*ExitSaveWarningCode)();
  void (*ClearExitSaveWarning)();
  // Shows the exit-save warning for a code; answers the button id.
  uint32_t (*ShowExitSaveWarning)(uint32_t code);
  // Opens the Variable Manager.
  void (*OpenVariableManager)();
  // Shows that a screen rotation cannot be served; answers the button id.
  uint32_t (*ShowRotationError)(int kind);
  // The pause sequence for message 45.
  void (*PauseStep)();
  // The application to start at the next run.
  void (*SetCurrentApplicationIndex)(int index);
  // Nonzero when a shifted key was consumed by a stored key assignment.
  int (*ShiftKeyAssignment)(const PegMessage& key, PegThing* focus);
  void (*LoadShiftKeyAssignments)();
  // Leaves the notebook application's private memory state.
  void (*NotebookMemoryLeave)();
  // Busy-waits ms milliseconds on the system tick count; answers 1.
  uint32_t (*WaitMilliseconds)(uint32_t ms);
  // The font-set setting (0, 1 or 2) that chooses between built-in fonts.
  uint32_t (*GetFontSetSetting)();
  // The imaginary-unit setting; when not 0 the character 0xEE01 is drawn as 0xEEAF.
  uint32_t (*GetImaginaryUnitSetting)();
  // The shell's busy state and its two indicator flags (either at 1 selects
  // its icon in the status area and stops the busy animation).
  uint8_t (*ShellBusyFlag)();
  uint8_t (*ShellIndicatorFlag1)();
  uint8_t (*ShellIndicatorFlag2)();
  // Nonzero once the shell shows its closing picture: the status area then draws nothing.
  uint32_t (*StatusAreaSuppressed)();
  // Keeps a box being shown clear of the shown soft keypad; answers 1 when
  // the keypad left the screen for it, for ReturnKeypad to show it again.
  uint8_t (*KeepClearOfKeypad)(PegThing* box);
  void (*ReturnKeypad)();
};

// The installed hooks; callers change single entries.
KitShellHooks& KitHooks();
// Puts every hook back to its default.
void ResetKitHooks();

// Calls through the hooks.
namespace kit_shell {
const char* GetMessageText(uint32_t id);
void IdleNotify();
uint8_t IsDrawingSuppressed();
bool PreviousApplicationWasMenu();
uint8_t ShiftLatchState();
void SetShiftLatchState(uint8_t state);
uint32_t ExitSaveWarningCode();
void ClearExitSaveWarning();
bool NoExitSaveWarning();
uint32_t ShowExitSaveWarning(uint32_t code);
void OpenVariableManager();
uint32_t ShowRotationError(int kind);
void PauseStep();
void SetCurrentApplicationIndex(int index);
int ShiftKeyAssignment(const PegMessage& key, PegThing* focus);
void LoadShiftKeyAssignments();
void NotebookMemoryLeave();
uint32_t WaitMilliseconds(uint32_t ms);
uint32_t GetFontSetSetting();
uint32_t GetImaginaryUnitSetting();
uint8_t ShellBusyFlag();
uint8_t ShellIndicatorFlag1();
uint8_t ShellIndicatorFlag2();
uint32_t StatusAreaSuppressed();
uint8_t KeepClearOfKeypad(PegThing* box);
void ReturnKeypad();
}  // namespace kit_shell
