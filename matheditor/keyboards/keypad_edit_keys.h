// The keypad's edit keys: delete, copy, paste, ans and EXE, five keys of
// 49 × 33 in a row. The portrait keypad puts them under every keyboard page;
// the landscape keyboards carry them in their last row.
#pragma once

#include <cstdint>

class PegThing;

constexpr uint16_t kEditKeyDeleteId = 2264;
constexpr uint16_t kEditKeyCopyId = 1027;   // the copy command
constexpr uint16_t kEditKeyPasteId = 1028;  // the paste command
constexpr uint16_t kEditKeyAnsId = 2266;
constexpr uint16_t kEditKeyExeId = 2250;
constexpr int kEditKeyCount = 5;
constexpr int16_t kEditKeyPitch = 49;  // from the left edge of one key to the next

// Makes the five edit keys, the first with its top-left corner at (x, y),
// each 49 pixels to the right of the previous one: delete (sends the byte
// 0x08), copy and paste (signal 8 of their command ids), ans (pastes "ans")
// and EXE (sends the byte 0x0D). The caller adds them to a window.
void MakeKeypadEditKeys(int16_t x, int16_t y, PegThing* keys[kEditKeyCount]);
