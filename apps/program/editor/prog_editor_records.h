// The Program editor's temporary records: work that was not saved when the
// calculator paused (shut down) waits in three main-memory items of folder
// "@REV3" (type 78) and is stored into its program by the next editor.
//
// "PrgTmpHd" 20 bytes: byte 0 the program type, bytes 1-9 the folder, bytes
// 10-18 the name (9 bytes each), byte 19 reserved (0). "PrgTmpPm" the
// parameter text and "PrgTmpPg" the program text, each with its NUL, padded
// with zeros to a multiple of 4; each is absent when its text is empty.
#pragma once

#include <cstdint>

inline constexpr const char* kProgRecordFolder = "@REV3";
inline constexpr const char* kProgRecordHead = "PrgTmpHd";
inline constexpr const char* kProgRecordParams = "PrgTmpPm";
inline constexpr const char* kProgRecordText = "PrgTmpPg";
inline constexpr uint8_t kProgRecordType = 78;
inline constexpr uint32_t kProgRecordHeadSize = 20;

// Deletes the three records (missing ones are no error).
void DeleteProgEditorRecords();
// Writes the records anew; when any create fails all three are deleted and
// the answer is false.
bool WriteProgEditorRecords(uint8_t typeByte, const char* folder, const char* name, const char* params,
                            const char* text);
// When "PrgTmpHd" exists, stores its program through StoreProgItem (a text
// that does not store as its type is stored as a text program) and, when
// that succeeded, deletes the three records; a failed store (memory full)
// keeps them for the next editor and is not reported. The store's code, or -1 when there
// were no records.
int32_t RecoverProgEditorRecords();
