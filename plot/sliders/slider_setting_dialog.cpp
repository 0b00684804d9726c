#include "plot/sliders/slider_setting_dialog.h"

#include "guikit/core/peg_message.h"

uint32_t RunSliderSettingDialog(FloatSliderWindow*) { return kButtonCancel; }
