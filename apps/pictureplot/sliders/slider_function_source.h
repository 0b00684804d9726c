// Picture Plot's functions as the slider discovery reads them while its
// graph window (kind 243) is active: the stored graph formulas "py1" to
// "py5" of "system" as functions 1 to 5 of sheet 0, each a "y=" function
// selected when its draw flag is set, in its colour.
#pragma once

#include <cstdint>
#include <string>

#include "plot/graphwindow/graph_app_services.h"

// The token text and info of function number (1 to 5); false for another
// number or a formula that is missing or does not tokenise.
bool PicturePlotSliderFunction(int32_t number, std::string* tokens, GraphFunctionInfo* info);
// Installs it as the slider discovery's Picture Plot source.
void InstallPicturePlotSliderSource();
