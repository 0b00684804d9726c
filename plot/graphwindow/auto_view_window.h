// The default of the automatic View Window hook of the Graph & Table
// services, until the summary logic that computes it is installed.
#pragma once

#include <cstdint>

uint32_t DefaultComputeAutoViewWindow(const char* text);
