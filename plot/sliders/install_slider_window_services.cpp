/*
 * Gives the graph window the slider window's maker and the shown-flag reader on each call, and
 * registers the two dialog dumps on the first call alone.
 */
#include "plot/sliders/install_slider_window_services.h"

#include "framework/window_dumps.h"
#include "plot/graphwindow/dynamic/graph_slider_window.h"
#include "plot/sliders/float_slider_window.h"
#include "plot/sliders/slider_records.h"
#include "plot/sliders/slider_setting_dialog.h"
#include "plot/sliders/slider_variables_dialog.h"

void InstallSliderWindowServices() {
  SetSliderWindowMaker(MakeFloatSliderWindow);
  SetSliderShownReader(SliderInfoShown);
  static bool dumpsRegistered = false;
  // A repeat call sets the two services again but stops here.
  if (dumpsRegistered) return;
  dumpsRegistered = true;
  RegisterDialogDump(DumpSliderSettingDialog);
  RegisterDialogDump(DumpSliderVariablesDialog);
}
