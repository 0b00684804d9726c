/*
 * Keeps two process-wide flags, forced and detected, either of which makes IsNativeOrder answer 1,
 * beside plain 16- and 32-bit byte reversals that do not look at the flags.
 */
#include "storage/stream/stream_byte_order.h"

namespace {

int g_forcedNative = 0;
int g_detectedNative = 0;

}  // namespace

int GetNativeOrder() { return g_forcedNative; }

int SetNativeOrder(int flag) {
  int previous = g_forcedNative;
  g_forcedNative = flag != 0 ? 1 : 0;
  return previous;
}

int IsNativeOrder() { return g_forcedNative != 0 || g_detectedNative != 0 ? 1 : 0; }

int NoteNativeStream(int flag) {
  // Reports both flags combined, whereas SetNativeOrder returns the forced one alone.
  int before = IsNativeOrder();
  g_detectedNative = flag != 0 ? 1 : 0;
  return before;
}

void ClearByteOrderFlags() { g_forcedNative = g_detectedNative = 0; }

uint16_t StreamSwap16(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }

uint32_t StreamSwap32(uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}
