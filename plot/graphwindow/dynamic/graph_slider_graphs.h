// The plot engine's drawing for Dynamic Graph: the graphs drawn for the
// sliders when the slider window opens, and again after a slider key.
#pragma once

#include <cstdint>

class GraphPlotEngine;

// 0 drawn; non-zero not drawn (the error shown).
uint32_t DrawSliderGraphs(GraphPlotEngine& engine);
// 0 go on, 2 leave the function (the error shown, the window drawn again).
uint32_t SliderGraphsKey(GraphPlotEngine& engine, uint32_t windowKind);
