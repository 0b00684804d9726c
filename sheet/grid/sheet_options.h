// The grid's two user options (scroll bars shown, where EXE moves the
// cursor) and the small main-memory records that keep them between runs:
// "SSOpts" for the Spreadsheet's grid and "PPOpts" for the grid Picture
// Plot embeds, both in "system".
#pragma once

#include <cstdint>

class QVReadFile;
class QVWriteFile;

struct SheetOptions {
  uint8_t scrollBars = 1;      // 1: both scroll bars shown
  uint32_t cursorMovement = 1;  // after EXE: 0 stay, 1 down, 2 right
};

inline constexpr uint8_t kSheetOptionsItemType = 78;
inline constexpr uint16_t kSheetOptionsVersion = 1;
inline constexpr const char* kSheetOptionsFolder = "system";
inline constexpr const char* kSheetOptionsOldFolder = "SheetSys";

// The record's item name: "PPOpts" for Picture Plot's grid, else "SSOpts".
const char* SheetOptionsItemName(bool picturePlot);

// Reads signature, version word and the two fields; a reader error or a
// version past 1 gives the defaults.
void ReadOptions(SheetOptions& options, QVReadFile& file, bool picturePlot);
void WriteOptions(const SheetOptions& options, QVWriteFile& file, bool picturePlot);
// A record left in "SheetSys" is moved to "system" when that has none (the
// folder goes once empty); then the record in "system" is read (defaults
// when it is missing or unreadable).
void LoadOptionRecord(SheetOptions& options, bool picturePlot);
// Writes the record (errors are not reported).
void SaveOptionRecord(const SheetOptions& options, bool picturePlot);
