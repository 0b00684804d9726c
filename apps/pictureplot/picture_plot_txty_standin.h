// Stand-in for Picture Plot's t-x/t-y window (points against time) until it
// is built: Transform Axes does nothing yet.
#pragma once

#include <cstdint>

class PicturePlotModuleWindow;

// Stands in for Transform Axes (commands 3017 t-x and 3016 t-y).
void TransformAxesStandin(PicturePlotModuleWindow* owner, int32_t kind);
