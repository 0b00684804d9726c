/*
 * Turns the editor's options into a signed record in main memory and back. Load checks the
 * signature and hands the rest to Read, which fills a scratch copy first, so a record that breaks
 * off half way gives the default settings and not a mixture. Save sends the same record through
 * the writer twice, before and after Open, so both passes have to produce the same bytes.
 */
#include "apps/more/bitmapeditor/bitmap_editor_options.h"

#include "storage/memory/main_memory.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

QVFileSignature OptionsSignature() { return QVFileSignature("BitEdit", "Options", 1, 0); }

void WriteRecord(QVWriteFile& file, const BitmapEditorOptions& options) {
  OptionsSignature().Write(file);
  options.Write(file);
}

}  // namespace

void BitmapEditorOptions::SetDefaults() {
  showToolbar = 0;
  drawOpaque = 1;
  reserved = 0;
  toolbarX = 0;
  toolbarY = 0;
}

void BitmapEditorOptions::Write(QVWriteFile& file) const {
  file.WriteU16(kBitmapOptionsVersion);
  file.WriteByte(showToolbar);
  file.WriteByte(drawOpaque);
  file.WriteByte(reserved);
  file.WriteU16(toolbarX);
  file.WriteU16(toolbarY);
  folderName.Write(file);
  itemName.Write(file);
}

void BitmapEditorOptions::Read(QVReadFile& file) {
  const uint16_t version = file.ReadU16();
  if (!file.IsOk() || version > kBitmapOptionsVersion) {
    SetDefaults();
    return;
  }
  BitmapEditorOptions read;
  read.showToolbar = file.ReadByte();
  read.drawOpaque = file.ReadByte();
  // Older records are shorter: version 1 stops after the two flags, version 2 adds the reserved
  // one, version 3 the position and the names. A new field therefore goes at the end, behind its
  // own version test.
  if (version >= 2) read.reserved = file.ReadByte();
  if (version >= 3 && file.IsOk()) {
    read.toolbarX = file.ReadU16();
    read.toolbarY = file.ReadU16();
    // The names' lengths are checked by the string's reader against its
    // limit and by the reader against the bytes the item still holds.
    read.folderName.Read(file);
    read.itemName.Read(file);
  }
  if (!file.IsOk()) {
    SetDefaults();
    return;
  }
  showToolbar = read.showToolbar;
  drawOpaque = read.drawOpaque;
  reserved = read.reserved;
  // A record older than version 3 holds no names, so the ones in this object stay as they are
  // while the position goes back to 0, 0.
  if (version >= 3) {
    toolbarX = read.toolbarX;
    toolbarY = read.toolbarY;
    folderName = read.folderName;
    itemName = read.itemName;
  } else {
    toolbarX = 0;
    toolbarY = 0;
  }
}

void BitmapEditorOptions::Load() {
  QVReadMCSFile file(kBitmapOptionsItem, kBitmapSystemFolder, kBitmapOptionsItemType);
  QVFileSignature signature = OptionsSignature();
  signature.SetCheck(true);
  signature.Read(file);
  if (!file.IsOk()) {
    SetDefaults();
    return;
  }
  Read(file);
}

int32_t BitmapEditorOptions::Save() const {
  QVWriteMCSFile file(kBitmapOptionsItem, kBitmapSystemFolder, kBitmapOptionsItemType);
  McsUnlockItem(kBitmapSystemFolder, kBitmapOptionsItem);
  WriteRecord(file, *this);
  file.Open();
  WriteRecord(file, *this);
  const int32_t code = file.GetError();
  file.CloseItem();
  return code;
}
