// The variable display window: the variables of one folder (name, type and
// size under a type filter) with their commands; 2504 when the Variable
// Manager is to close after it.
#pragma once

#include <cstdint>

constexpr uint16_t kVariableDisplayCloseManager = 2504;

uint16_t RunVariableDisplay(const char* folder, int32_t titleId);
