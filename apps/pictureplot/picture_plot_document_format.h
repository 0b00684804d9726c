// The Picture Plot document's stored form as a plain record: the signature
// ("PicturePlot" / "Sheet", or "Spreadsheet" / "Sheet" for a plain sheet),
// the sheet object, then for a Picture Plot document the picture path (a
// length byte and that many bytes), the display setting, the plotted rows,
// the plot colour, the time start and step, a reserved word, the eleven
// view-window numbers and five formula records (a 32-bit text length L, and
// when L is not 0 the text and the 8-byte attribute record). Values are
// big-endian, as the object stream writes them.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/view_window_record.h"

class QVReadFile;
class QVSpreadSheetDocument;
class QVWriteFile;

// One graph formula variable ("py" followed by 1 to 5) as the stored
// document carries it: its display text (empty when it does not exist) and
// its 8-byte attribute record.
struct StoredFunction {
  std::string text;
  uint8_t attributes[8] = {};
};

struct PictDocumentRecord {
  // Not owned: the writer writes it, the reader hands a new one over.
  QVSpreadSheetDocument* sheet = nullptr;
  // The picture path as calculator text (at most 255 bytes are written).
  std::string path;
  uint8_t geometry = 2;
  uint8_t plotted = 0;
  uint16_t colour = 0xF99B;
  OBCD start{};
  OBCD step{};
  ViewWindowRecord view{};
  StoredFunction functions[5];
};

// The fields once into the file (the caller makes the sizing and the
// writing pass).
void WritePictDocument(QVWriteFile& file, const PictDocumentRecord& record, bool plain);
// 0, with the sheet read into record->sheet (the caller's to keep), or the
// file's error with nothing handed over: a wrong signature, a path or a
// formula length past the item's end, a text holding a NUL.
int32_t ReadPictDocument(QVReadFile& file, bool plain, PictDocumentRecord* record);
