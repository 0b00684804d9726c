/*
 * Keeps one table of function pointers, g_hooks, through which the kit reaches services of higher
 * layers. The kit_shell functions forward to the table and read it at the moment of the call, so
 * an entry replaced through KitHooks() takes effect from the next call on. Entries are called with
 * no null check, so each must hold a valid function at all times. The default Shift-latch and
 * exit-save entries share two file-level variables, and ResetKitHooks() puts back both the table
 * and those variables.
 */
#include "guikit/core/shell_hooks.h"

#include "platform/tick_clock.h"

namespace {

// Backs only the default latch getter and setter. Replace both hooks together, or one will work on
// this variable and the other on state of its own.
uint8_t g_shift_latch = 0;
uint32_t g_exit_save_code = 0;

// Only id 340 has a built-in text; any other id gives null, which callers must be ready for.
const char* DefaultMessageText(uint32_t id) { return id == 340 ? "ERROR!" : nullptr; }
void DefaultIdle() {}
uint8_t DefaultDrawingSuppressed() { return 0; }
bool DefaultPreviousWasMenu() { return false; }
uint8_t DefaultShiftLatch() { return g_shift_latch; }
void DefaultSetShiftLatch(uint8_t state) { g_shift_latch = state; }
uint32_t DefaultExitSaveCode() { return g_exit_save_code; }
void DefaultClearExitSave() { g_exit_save_code = 0; }
uint32_t DefaultShowExitSaveWarning(uint32_t) { return 1002; }
void DefaultOpenVariableManager() {}
uint32_t DefaultRotationError(int) { return 1002; }
void DefaultPause() {}
void DefaultSetApplicationIndex(int) {}
int DefaultShiftKeyAssignment(const PegMessage&, PegThing*) { return 0; }
void DefaultLoadShiftKeys() {}
void DefaultNotebookLeave() {}
uint32_t DefaultWait(uint32_t ms) {
  platform::WaitTicksMs(ms);
  return 1;
}
uint32_t DefaultZero32() { return 0; }
uint8_t DefaultZero8() { return 0; }
uint8_t DefaultKeepClearOfKeypad(PegThing*) { return 0; }
void DefaultReturnKeypad() {}

KitShellHooks Defaults() {
  // The initialisers are matched by position, so their order must follow the members of
  // KitShellHooks. Swapping two of the same type still compiles, and an entry dropped from the end
  // would become a null pointer.
  return KitShellHooks{DefaultMessageText,      DefaultIdle,           DefaultDrawingSuppressed,
                       DefaultPreviousWasMenu,  DefaultShiftLatch,     DefaultSetShiftLatch,
                       DefaultExitSaveCode,     DefaultClearExitSave,  DefaultShowExitSaveWarning,
                       DefaultOpenVariableManager, DefaultRotationError, DefaultPause,
                       DefaultSetApplicationIndex, DefaultShiftKeyAssignment, DefaultLoadShiftKeys,
                       DefaultNotebookLeave,    DefaultWait,
                       DefaultZero32,           DefaultZero32,         DefaultZero8,
                       DefaultZero8,            DefaultZero8,          DefaultZero32,
                       DefaultKeepClearOfKeypad, DefaultReturnKeypad};
}

KitShellHooks g_hooks = Defaults();

}  // namespace

KitShellHooks& KitHooks() { return g_hooks; }

void ResetKitHooks() {
  g_hooks = Defaults();
  // The default functions keep their state outside the table, so restoring the pointers alone
  // would let an old latch or code survive the reset.
  g_shift_latch = 0;
  g_exit_save_code = 0;
}

namespace kit_shell {
const char* GetMessageText(uint32_t id) { return g_hooks.GetMessageText(id); }
void IdleNotify() { g_hooks.IdleNotify(); }
uint8_t IsDrawingSuppressed() { return g_hooks.IsDrawingSuppressed(); }
bool PreviousApplicationWasMenu() { return g_hooks.PreviousApplicationWasMenu(); }
uint8_t ShiftLatchState() { return g_hooks.ShiftLatchState(); }
void SetShiftLatchState(uint8_t state) { g_hooks.SetShiftLatchState(state); }
uint32_t ExitSaveWarningCode() { return g_hooks.ExitSaveWarningCode(); }
void ClearExitSaveWarning() { g_hooks.ClearExitSaveWarning(); }
// Has no hook of its own: it is derived from ExitSaveWarningCode, so replacing that hook changes
// both answers.
bool NoExitSaveWarning() { return g_hooks.ExitSaveWarningCode() == 0; }
uint32_t ShowExitSaveWarning(uint32_t code) { return g_hooks.ShowExitSaveWarning(code); }
void OpenVariableManager() { g_hooks.OpenVariableManager(); }
uint32_t ShowRotationError(int kind) { return g_hooks.ShowRotationError(kind); }
void PauseStep() { g_hooks.PauseStep(); }
void SetCurrentApplicationIndex(int index) { g_hooks.SetCurrentApplicationIndex(index); }
int ShiftKeyAssignment(const PegMessage& key, PegThing* focus) { return g_hooks.ShiftKeyAssignment(key, focus); }
void LoadShiftKeyAssignments() { g_hooks.LoadShiftKeyAssignments(); }
void NotebookMemoryLeave() { g_hooks.NotebookMemoryLeave(); }
uint32_t WaitMilliseconds(uint32_t ms) { return g_hooks.WaitMilliseconds(ms); }
uint32_t GetFontSetSetting() { return g_hooks.GetFontSetSetting(); }
uint32_t GetImaginaryUnitSetting() { return g_hooks.GetImaginaryUnitSetting(); }
uint8_t ShellBusyFlag() { return g_hooks.ShellBusyFlag(); }
uint8_t ShellIndicatorFlag1() { return g_hooks.ShellIndicatorFlag1(); }
uint8_t ShellIndicatorFlag2() { return g_hooks.ShellIndicatorFlag2(); }
uint32_t StatusAreaSuppressed() { return g_hooks.StatusAreaSuppressed(); }
uint8_t KeepClearOfKeypad(PegThing* box) { return g_hooks.KeepClearOfKeypad(box); }
void ReturnKeypad() { g_hooks.ReturnKeypad(); }
}  // namespace kit_shell
