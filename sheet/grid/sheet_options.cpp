/*
 * Keeps the grid's options in a main-memory item, one for each of the two hosts. Loading first
 * moves a record over from the old folder, then reads it; saving writes the same layout of
 * signature, version word, one byte and one 32-bit word. ReadOptions and WriteOptions have to
 * agree on that order, and a change of layout needs a new version number.
 */
#include "sheet/grid/sheet_options.h"

#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

QVFileSignature OptionsSignature(bool picturePlot) {
  return QVFileSignature(picturePlot ? "PicturePlot" : "Spreadsheet", "Options", 1, 0);
}

}  // namespace

const char* SheetOptionsItemName(bool picturePlot) { return picturePlot ? "PPOpts" : "SSOpts"; }

void ReadOptions(SheetOptions& options, QVReadFile& file, bool picturePlot) {
  QVFileSignature signature = OptionsSignature(picturePlot);
  signature.Read(file);
  const uint16_t version = file.IsOk() ? file.ReadU16() : 0;
  // A newer version is refused before its fields are read, since their layout is not known here.
  if (!file.IsOk() || version > kSheetOptionsVersion) {
    options = SheetOptions{};
    return;
  }
  // Both fields go into locals first, so a record that breaks off after the first one gives the
  // full defaults and not a mix of old and new values.
  const uint8_t bars = file.ReadByte();
  const uint32_t movement = file.ReadU32();
  if (!file.IsOk()) {
    options = SheetOptions{};
    return;
  }
  options.scrollBars = bars != 0 ? 1 : 0;
  options.cursorMovement = movement;
}

void WriteOptions(const SheetOptions& options, QVWriteFile& file, bool picturePlot) {
  OptionsSignature(picturePlot).Write(file);
  file.WriteU16(kSheetOptionsVersion);
  file.WriteByte(options.scrollBars != 0 ? 1 : 0);
  file.WriteU32(options.cursorMovement);
}

void LoadOptionRecord(SheetOptions& options, bool picturePlot) {
  const char* name = SheetOptionsItemName(picturePlot);
  // The older place: its record is taken only when "system" has none (the
  // record there is newer); the folder goes once it is empty.
  if (McsItemExists(kSheetOptionsOldFolder, name) != 0) {
    if (McsItemExists(kSheetOptionsFolder, name) == 0)
      McsMoveItem(kSheetOptionsOldFolder, name, kSheetOptionsFolder, name);
    McsDeleteFolder(kSheetOptionsOldFolder);
  }
  // The result of opening is not tested here: a reader that is not in order is caught by the
  // checks in ReadOptions, which then sets the defaults.
  QVReadMCSFile file(name, kSheetOptionsFolder, kSheetOptionsItemType);
  McsUnlockItem(kSheetOptionsFolder, name);
  ReadOptions(options, file, picturePlot);
}

void SaveOptionRecord(const SheetOptions& options, bool picturePlot) {
  const char* name = SheetOptionsItemName(picturePlot);
  QVWriteMCSFile file(name, kSheetOptionsFolder, kSheetOptionsItemType);
  McsUnlockItem(kSheetOptionsFolder, name);
  // The record is written once before Open and once after it, both times through WriteOptions, so
  // the two passes cannot differ in what they put out.
  WriteOptions(options, file, picturePlot);
  file.Open();
  if (!file.IsWriterOpen()) return;
  WriteOptions(options, file, picturePlot);
  file.CloseItem();
}
