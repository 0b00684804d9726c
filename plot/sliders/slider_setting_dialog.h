// The slider window's Settings: the "Slider Settings" dialog with one page
// per slider (Parameter, Value, Min, Max, Step; Geometry owners get the
// four pages Angle, SuppAngl, Length and Radius without Parameter and
// Value), which checks the ranges and stores them into the slider records,
// the variables and the window; and the "Parameter" dialog that picks
// another variable for a page.
#pragma once

#include <cstdint>

class FloatSliderWindow;

// Runs the setting dialog modally over the window; its result.
uint32_t RunSliderSettingDialog(FloatSliderWindow* window);
