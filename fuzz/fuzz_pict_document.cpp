// The Picture Plot document from any bytes, with the algebra kernel running
// as in the program (the sheet's formula cells are read through it): the
// read ends in an error that hands nothing over, or gives a record (sheet,
// path, times, view, formulas) whose stored form, written again, reads back
// to the same bytes.
#include <cstdlib>
#include <string>

#include "apps/pictureplot/picture_plot_document_format.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "fuzz/fuzz_entries.h"
#include "numbers/obcd_values.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "testing/memory_file_system.h"

namespace {

std::string Written(const PictDocumentRecord& record, bool plain) {
  qvtesting::MemoryWriteFile writer;
  WritePictDocument(writer, record, plain);
  writer.Open();
  WritePictDocument(writer, record, plain);
  if (!writer.IsOk()) std::abort();
  return writer.Bytes();
}

}  // namespace

int FuzzPictDocument(const uint8_t* data, size_t size) {
  // The sheet's formula cells are read through the kernel.
  StartFuzzKernel();
  // The last bit of the first byte past the signature picks the plain form.
  const bool plain = size > 24 && (data[24] & 0x80) != 0;
  qvtesting::MemoryReadFile reader(std::string(reinterpret_cast<const char*>(data), size));
  PictDocumentRecord read;
  if (ReadPictDocument(reader, plain, &read) != 0) {
    if (read.sheet != nullptr) std::abort();
    return 0;
  }
  if (read.sheet == nullptr) std::abort();
  const std::string once = Written(read, plain);
  delete read.sheet;
  qvtesting::MemoryReadFile again(once);
  PictDocumentRecord back;
  if (ReadPictDocument(again, plain, &back) != 0) std::abort();
  const std::string twice = Written(back, plain);
  delete back.sheet;
  if (twice != once) std::abort();
  return 0;
}

std::string PictDocumentFuzzSeed() {
  StartFuzzKernel();
  // Values and formula cells, whose images the cell reader decodes.
  QVSpreadSheetDocument sheet(1, 1);
  const struct {
    int32_t row, column;
    const char* text;
  } cells[] = {{1, 1, "5"}, {2, 1, "-2.5"}, {1, 2, "=A1*2+A2"}, {2, 2, "=sum(A1:A2)"}};
  for (const auto& c : cells) {
    SheetDataCell* cell = sheet.NewCellAt(c.row, c.column);
    if (cell->SetInputQuiet(c.text) != 0) std::abort();
    sheet.SetCellAt(c.row, c.column, cell);
  }
  PictDocumentRecord record;
  record.sheet = &sheet;
  record.path = "\\\\fls0\\pic.q2p";
  record.start = ObcdFromInt(-2);
  record.step = ObcdFromInt(3);
  record.view.xmin = ObcdFromInt(-7);
  record.functions[1].text = "x^2-1";
  record.functions[1].attributes[4] = 0x3F;
  record.functions[4].text = "sin(x)";
  return Written(record, false);
}

int FuzzEmbeddedSheet(const uint8_t* data, size_t size) {
  // A picture's data block: the count never reaches past the block, and the
  // document it gives reads as any document does.
  const uint32_t blockSize = size > 0xFFFFu ? 0xFFFFu : static_cast<uint32_t>(size);
  const uint32_t count = EmbeddedSheetCount(data, blockSize);
  if (count == 0) return 0;
  if (uint64_t{count} + 8 > blockSize) std::abort();
  return FuzzPictDocument(data + 8, count);
}

std::string EmbeddedSheetFuzzSeed() {
  const std::string document = PictDocumentFuzzSeed();
  std::string block = "0100";
  const auto count = static_cast<uint32_t>(document.size());
  for (int shift : {24, 16, 8, 0}) block.push_back(static_cast<char>(count >> shift));
  return block + document;
}
