/*
 * Fills the hook tables of the lower layers with the system shell's functions, so that code below
 * the shell can call up into it without including it. Small adapters in the unnamed namespace give
 * shell functions the parameter and return types the hooks expect. InstallSystemShell then hands
 * the tables over one layer at a time; it computes nothing itself, and a hook's function runs only
 * when its layer calls it.
 */
#include "system/install_shell.h"

#include "algebra/core/runtime/shell_services.h"
#include "framework/framework_shell_hooks.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_font.h"
#include "statistics/app/list_cell_value.h"
#include "storage/hooks/break_suppress.h"
#include "storage/hooks/setup_services.h"
#include "storage/hooks/shell_item_services.h"
#include "storage/hooks/state_record_services.h"
#include "storage/memory/system_folder_pack.h"
#include "storage/messages/message_text.h"
#include "system/application_data.h"
#include "system/applications.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/qv_strings.h"
#include "system/setup/setup_dialogs.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace shell {

namespace {

const char* TextOfId(uint32_t id) { return GetMessageText(static_cast<int32_t>(id)); }
const char* TextOfIntId(int id) { return GetMessageText(id); }
uint32_t ExitSaveCode() { return ExitSaveWarningCode(); }
uint8_t ShiftLatch() { return ShiftLatchState(); }
uint16_t HeapPopup() { return static_cast<uint16_t>(HeapErrorPopup()); }
uint32_t RotationError(int kind) { return ShowRotationError(kind); }
int32_t NormalizeName(const char* name) { return NormalizeVariableName(name); }
int32_t ReloadLive() { return LoadSetupFlags(); }

// One hook covers both resets, so a caller asking for default settings gets the graph view's
// defaults as well.
void CreateDefaults() {
  RecreateSystemDefaults();
  ResetGraphViewDefaults();
}

// The statistics list cells' texts are fitted in a font of the kit's table
// (0: the default font).
std::string FitStatText(const char* text, int32_t font, int32_t width) {
  const PegFont* f = font != 0 ? PegGetFont(static_cast<uint8_t>(font)) : PegGetDefaultFont();
  return QVStrings::FitToWidth(text, f, width);
}

// The initializers are matched by position, so their order must follow the members of
// CasShellServices. The object has static storage, so the pointer given to CasSetShellServices
// stays valid after the installer returns.
const CasShellServices kKernelServices{TextOfId, GetSetupFlag, SetSetupFlag, ReadSystemValue, WriteSystemValue};

}  // namespace

void InstallSystemShell() {
  CasSetShellServices(&kKernelServices);
  SetGetMessageTextHook(TextOfIntId);

  SetupServices setup;
  setup.loadSetupFlags = LoadSetupFlags;
  setup.systemDataVersionCheck = SystemDataVersionCheck;
  setup.createDefaultSettings = CreateDefaults;
  SetSetupServices(setup);

  ShellItemHooks items;
  items.normalizeVariableName = NormalizeName;
  items.busyBegin = BusyBegin;
  items.idleNotify = IdleNotify;
  items.busyPeriodCount = BusyPeriodCount;
  SetShellItemHooks(items);
  SetSwapBreakCheckSuppressedHook(SwapBreakCheckSuppressed);
  SetStatFitTextHook(FitStatText);

  // This starts from the record StateRecordServiceHooks returns instead of an empty one, so
  // members not assigned below keep the values they had there. The setup and item tables above
  // start from fresh objects.
  StateRecordServices records = StateRecordServiceHooks();
  records.packSystemFolder = McsPackSystemFolder;
  records.unpackSystemFolder = McsUnpackSystemFolder;
  records.systemVersionIsCurrent = SystemVersionIsCurrent;
  records.writeVersionItem = WriteSystemVersionItems;
  records.liveSetupBytes = GetLiveSetupFlags;
  records.reloadLiveSetupBytes = ReloadLive;
  SetStateRecordServices(records);

  // The kit and framework tables are changed in place through references, so each assignment takes
  // effect at once and no closing set call follows.
  KitShellHooks& kit = KitHooks();
  kit.GetMessageText = TextOfId;
  kit.IdleNotify = IdleNotify;
  kit.IsDrawingSuppressed = IsDrawingSuppressed;
  kit.PreviousApplicationWasMenu = PreviousApplicationWasMenu;
  kit.ShiftLatchState = ShiftLatch;
  kit.SetShiftLatchState = SetShiftLatchState;
  kit.ExitSaveWarningCode = ExitSaveCode;
  kit.ClearExitSaveWarning = ClearExitSaveWarning;
  kit.ShowRotationError = RotationError;
  kit.PauseStep = PauseStep;
  kit.SetCurrentApplicationIndex = SetCurrentApplicationIndex;
  kit.GetFontSetSetting = GetFontSetSetting;
  kit.GetImaginaryUnitSetting = GetImaginaryUnitSetting;
  kit.ShellBusyFlag = ShellBusyFlag;
  kit.ShellIndicatorFlag1 = ShellIndicatorFlag1;
  kit.ShellIndicatorFlag2 = ShellIndicatorFlag2;
  kit.StatusAreaSuppressed = StatusAreaSuppressed;

  FrameworkHooks().RunHeapErrorPopup = HeapPopup;
  FrameworkHooks().ShowErrorBox = ShowErrorBox;
  FrameworkHooks().RunSetupDialog = RunSetupDialog;
}

}  // namespace shell
