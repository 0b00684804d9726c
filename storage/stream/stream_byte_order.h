// The object stream's process-wide byte order: values are big-endian on the
// stream unless the forced flag is set (a writer writes, and a reader reads,
// low byte first) or a reader detected a stream written low byte first. Both
// flags are cleared whenever a stream's item is opened.
#pragma once

#include <cstdint>

// The forced flag.
int GetNativeOrder();
// Sets the forced flag; returns the previous one.
int SetNativeOrder(int flag);
// 1 when either flag is set.
int IsNativeOrder();
// Stores the detected flag; returns whether either flag was set before.
int NoteNativeStream(int flag);
void ClearByteOrderFlags();

uint16_t StreamSwap16(uint16_t value);
uint32_t StreamSwap32(uint32_t value);
