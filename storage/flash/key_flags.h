// The flags that programs wait on: one press flag per calculator key (0 to
// 42), set by the host when a key goes down and taken once by a program;
// the touch flag and position of the LCD; and whether a key's host keys are
// down at this moment.
#pragma once

#include <cstdint>

constexpr int kKeyFlagCount = 43;

void SetKeyFlag(int key, uint8_t value);
// The flag; a flag of 1 is cleared (a press is taken once).
uint8_t TakeKeyFlag(int key);
// Any flag of keys 8 to 42.
bool AnyKeyFlag();
// Clears the flags of keys 8 to 42.
void ClearKeyFlags();

void SetTouched();
void ClearTouched();
bool IsTouched();
void SetTouchPosition(int32_t x, int32_t y);
void GetTouchPosition(int32_t* x, int32_t* y);

// True when one of the key's host virtual keys is down now.
bool IsHostKeyDown(int key);
