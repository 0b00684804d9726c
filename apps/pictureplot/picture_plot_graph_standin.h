// Stand-ins for Picture Plot's graph windows until they are built: the x-y
// graph window (points over the picture, regressions, view limits, status
// bar) and the t-x/t-y window (points against time). Opening one does
// nothing yet; the sheet's plot data are made all the same.
#pragma once

#include <cstdint>

class PicturePlotModuleWindow;

// Stands in for showing the x-y graph window (kind 0) or the t-x/t-y window
// (kinds 1 and 2) beside the sheet.
void OpenPicturePlotGraphWindow(PicturePlotModuleWindow* owner, int32_t kind, uint32_t flags);
// Stands in for Transform Axes (commands 3017 t-x and 3016 t-y).
void TransformAxesStandin(PicturePlotModuleWindow* owner, int32_t kind);
// Whether a graph window is open beside the sheet: never yet.
bool PicturePlotGraphOpen(const PicturePlotModuleWindow* owner);
// Whether the x-y graph window holds plotted points: never yet.
bool PicturePlotGraphHoldsPoints(const PicturePlotModuleWindow* owner);
// Stands in for posting a command (with its data word) to the open graph
// window: nothing receives it yet.
void PostPicturePlotGraphCommand(PicturePlotModuleWindow* owner, uint16_t command, int32_t data);
