// Folder system: the calculator's system shell. Its services sit above the
// framework and the kit; the layers below reach them through the hooks that
// InstallSystemShell (system/install_shell.h) fills. Everything here lives in
// namespace shell, so that the shell's own names do not meet the hook
// forwarders of the lower layers that carry the same names.
//
// The setup bytes: 55 bytes kept in three records of main memory and a live
// copy. Bytes 0-39 are "system"/"StupFLG1", 40-51 "@REV3"/"StupFLG2" and
// 52-54 "system"/"StupFLG3" (stored as 4 bytes, the last 0). Reads answer the live copy; writes go to the copy
// and the record. Each byte's valid range and default are in the table of
// system/setup/setup_table.h (all 0 except byte 1 = 1 (Normal 1), byte 3 = 1
// (Real), bytes 14 and 16 = 1 (coordinates and axes) and byte 52 = 2); a byte loaded outside its range takes its default.
#pragma once

#include <cstdint>

namespace shell {

constexpr uint32_t kSetupByteCount = 55;
constexpr uint8_t kSetupRecordType = 5;

// The setup byte (0 for an index beyond 54).
uint8_t GetSetupFlag(uint32_t index);
// 1 when the value was already stored (or the index is beyond 54), 0 when
// it changed; the record is written (created when missing).
uint32_t SetSetupFlag(uint32_t index, uint8_t value);
// Part 0: the low 7 bits of byte 35; part 1: its top bit; -1 otherwise.
int32_t GetSetupFlag35Part(int32_t part);

// The live copy (55 bytes: the 52 of "StupFLG1" and "StupFLG2", then the 3
// of "StupFLG3").
uint8_t* GetLiveSetupFlags();
// Reloads the live copy from the three records; a missing record leaves its
// part as it was. The results of the reads of "StupFLG1" and "StupFLG2"
// or-ed together.
int32_t LoadSetupFlags();
// Every setup byte back to its default, in the copy and the records.
void ResetSetupDefaults();
// Creates the three records with the default bytes and the version item.
void RecreateSystemDefaults();

// The operating-system version item "_osver" of "system": 12 bytes, a
// decimal number; the running version when absent.
void ReadOsVersionItem(uint8_t out[12]);
void WriteSystemVersionItems();
// 1 when "_osver" holds the running version.
int SystemVersionIsCurrent();
// Reloads the setup bytes, and when the stored version differs from the
// running one migrates the setup bytes (MigrateSetupFlags with the stored
// version) and writes the running version.
void SystemDataVersionCheck();
// Three independent tests against the stored version (a decimal): below 3,
// below 3.04 and below 3.05 (see the .cpp).
void MigrateSetupFlags(const uint8_t version[12]);

// Settings packed into the setup bytes.
// Colour-settings fields 0-5 in bytes 38, 39, 53 and 54; -1 outside 0-5.
int32_t GetColorSetting(int32_t field);
void SetColorSetting(int32_t field, int32_t value);
// The angle unit of expressions: bits 0-1 of byte 39 (0 gives byte 2, 1 gives
// 1, 2 gives 0, 3 gives 2).
uint32_t GetColorMode();
// The same mapping over bits 5-6 of byte 38 (the measurement angle unit).
uint32_t GetGeometryAngleUnit();
// Axes: bits 2-3 of byte 39 as 1, 2 or 0; the set maps 1 -> 1, 2 -> 2, else 3.
uint32_t GetAxesSetting();
void SetAxesSetting(uint32_t value);

}  // namespace shell
