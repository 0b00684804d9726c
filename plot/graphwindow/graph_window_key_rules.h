// Small rules the graph window's interactive functions share: which keys
// they let through, the error shown unless the key leaves, and a value
// handed to the table window beside the graph window.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

class PegThing;

// 0 for the keys an interactive function lets through (0, 8, 9, 13, 27,
// 61, 600 to 616 and 650 to 661), 1 for any other key.
int32_t IsPassThroughKey(int16_t key);
// 0 for the key 602; else the code shown in the error box and 2.
int32_t ShowErrorUnlessExitKey(uint32_t code, uint16_t key);

// A value on its way to the table window, and the window it comes from.
struct TableValueHolder {
  PegThing* window = nullptr;
  OBCD value{};
};
constexpr uint16_t kMsgTableValue = 0xC0A8;
constexpr uint32_t kTableValueCommand = 3186;
// When the frame's other window is the table window (kind 205): the value
// kept in the holder and a message 0xC0A8 (second word 3186, the first the
// data) posted to the table window from the holder's window. 0.
int32_t SendValueToTableWindow(TableValueHolder& holder, const OBCD& value, uint32_t data);
