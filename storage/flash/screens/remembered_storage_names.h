// The two storage names the file screens remember for the run of the
// calculator: the last storage path (265 bytes) and the last storage file
// name (256 bytes). The memory initialisation clears them.
#pragma once

constexpr unsigned kRememberedPathSize = 265;
constexpr unsigned kRememberedNameSize = 256;

const char* GetRememberedStoragePath();
const char* GetRememberedStorageName();
// Copies the text when it fits with its terminator (after clearing the
// buffer); a longer text leaves the buffer as it was.
void SetRememberedStoragePath(const char* text);
void SetRememberedStorageName(const char* text);
void ClearRememberedStorageNames();
