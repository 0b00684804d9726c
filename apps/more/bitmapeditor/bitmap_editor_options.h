// The bitmap editor's options, kept between runs as the item "BMPOpt" of
// folder "system" (item type 78): a file signature "BitEdit" / "Options",
// the version word 3, the flags show-toolbar, draw-opaque and a reserved
// one, the floating tool bar's position and the folder and item names of
// the picture last opened or saved.
#pragma once

#include <cstdint>

#include "storage/objects/qv_string.h"

class QVReadFile;
class QVWriteFile;

constexpr uint16_t kBitmapOptionsVersion = 3;
constexpr uint8_t kBitmapOptionsItemType = 78;
inline constexpr char kBitmapOptionsItem[] = "BMPOpt";
inline constexpr char kBitmapSystemFolder[] = "system";

struct BitmapEditorOptions {
  uint8_t showToolbar = 0;
  uint8_t drawOpaque = 1;
  uint8_t reserved = 0;
  uint16_t toolbarX = 0;
  uint16_t toolbarY = 0;
  QVString folderName;
  QVString itemName;

  // The flags and the position as they are before anything is read; the
  // names keep what they hold.
  void SetDefaults();
  // The record after the signature.
  void Write(QVWriteFile& file) const;
  // Versions 0 to 3; a later version, or any read error, gives the defaults.
  void Read(QVReadFile& file);

  // "BMPOpt" of "system": Load reads it (defaults when it is missing or
  // unreadable), Save writes it (measured first, then stored) and answers
  // the writer's error code.
  void Load();
  int32_t Save() const;
};
