/*
 * Keeps the input state that programs poll, in variables shared by the functions here. SetKeyFlag
 * and TakeKeyFlag pass a press from the host to a program, while AnyKeyFlag and ClearKeyFlags work
 * on the keys from 8 up. The touch flag and touch position are set and read separately.
 * IsHostKeyDown uses none of this state and asks the host through its hook.
 */
#include "storage/flash/key_flags.h"

#include "storage/flash/host_key_state.h"

namespace {

constexpr int kFirstProgramKey = 8;

uint8_t keyFlags[kKeyFlagCount];
uint32_t touched = 0;
int32_t touchX = 0, touchY = 0;

bool IsKey(int key) { return key >= 0 && key < kKeyFlagCount; }

// Calculator key index and host virtual-key code, searched in this order.
struct HostKey {
  uint8_t key;
  uint8_t virtualKey;
};

constexpr HostKey kHostKeys[] = {
    {9, 38},   {11, 37},  {12, 39},  {13, 8},   {14, 40},  {16, 61},  {17, 120}, {18, 121}, {19, 122},
    {20, 94},  {21, 47},  {21, 111}, {22, 40},  {23, 55},  {23, 103}, {24, 56},  {24, 104}, {25, 57},
    {25, 105}, {26, 42},  {26, 106}, {27, 41},  {28, 52},  {28, 100}, {29, 53},  {29, 101}, {30, 54},
    {30, 102}, {31, 45},  {31, 109}, {32, 44},  {33, 49},  {33, 97},  {34, 50},  {34, 98},  {35, 51},
    {35, 99},  {36, 43},  {36, 107}, {38, 48},  {38, 96},  {39, 46},  {39, 110}, {40, 69},  {41, 13},
    {42, 16},
};

}  // namespace

void SetKeyFlag(int key, uint8_t value) {
  if (IsKey(key)) keyFlags[key] = value;
}

uint8_t TakeKeyFlag(int key) {
  if (!IsKey(key)) return 0;
  uint8_t flag = keyFlags[key];
  // Any other nonzero value survives being read, until it is overwritten or cleared.
  if (flag == 1) keyFlags[key] = 0;
  return flag;
}

bool AnyKeyFlag() {
  for (int key = kFirstProgramKey; key < kKeyFlagCount; ++key)
    if (keyFlags[key] != 0) return true;
  return false;
}

void ClearKeyFlags() {
  for (int key = kFirstProgramKey; key < kKeyFlagCount; ++key) keyFlags[key] = 0;
}

void SetTouched() { touched = 1; }
void ClearTouched() { touched = 0; }
bool IsTouched() { return touched != 0; }

void SetTouchPosition(int32_t x, int32_t y) {
  touchX = x;
  touchY = y;
}

void GetTouchPosition(int32_t* x, int32_t* y) {
  if (x != nullptr) *x = touchX;
  if (y != nullptr) *y = touchY;
}

// A key may have several rows and one of them is enough: key 24 is down when virtual key 56 or 104
// is. A key without a row, such as 10, is never down.
bool IsHostKeyDown(int key) {
  for (const HostKey& pair : kHostKeys)
    if (pair.key == key && IsHostVirtualKeyDown(pair.virtualKey)) return true;
  return false;
}
