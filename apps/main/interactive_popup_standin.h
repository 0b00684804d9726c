// Stands in for the distribution popup of the Interactive menu until it is
// built.
#pragma once

#include <cstdint>

class RUNCASIntractive;

// The popup of one of those item ids; null (the item is not handled) while
// they are not built.
RUNCASIntractive* CreateTransformOrTablePopup(uint16_t id, const char* title, char* selection);
