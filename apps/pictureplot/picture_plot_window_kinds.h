// Picture Plot's window kinds (the kit's window-kind byte): the module
// window with its sheet, and its graph windows, the x-y graph window and
// the t-x/t-y window, which share one kind. The application tells the
// layers below which windows are its own through the test of
// system/picture_plot_windows.h, installed with its other services.
#pragma once

#include <cstdint>

inline constexpr uint8_t kPicturePlotWindowKind = 244;
inline constexpr uint8_t kPicturePlotGraphWindowKind = 243;

// The answers Picture Plot gives the layers below: which windows are its
// own, the sheet model's Picture Plot mode and the sliders' function
// source. Registering the application installs them; tests that make its
// windows without registering it install them first.
void InstallPicturePlotServices();
