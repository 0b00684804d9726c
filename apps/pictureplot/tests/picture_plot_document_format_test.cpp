// The stored document's record through memory: every field back as written,
// and a path or formula length past the item's end refused with nothing
// handed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/pictureplot/picture_plot_document_format.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "sheet/model/documents/sheet_document.h"
#include "testing/memory_file_system.h"

namespace {

// The record goes through the writer twice, once before Open and once after, so writing must not
// change the record. Bytes is taken after the second pass.
std::string Written(const PictDocumentRecord& record) {
  qvtesting::MemoryWriteFile writer;
  WritePictDocument(writer, record, false);
  writer.Open();
  WritePictDocument(writer, record, false);
  return writer.Bytes();
}

// Fills the third formula alone and marks the last byte of its attributes, so a reader that loses
// its place by a formula or a byte gives a wrong value.
PictDocumentRecord Sample(QVSpreadSheetDocument* sheet) {
  PictDocumentRecord record;
  record.sheet = sheet;
  record.path = "\\\\fls0\\pic.q2p";
  record.geometry = 4;
  record.plotted = 7;
  record.colour = 0x1234;
  record.start = ObcdFromInt(-2);
  record.step = ObcdFromInt(3);
  record.view.ymax = ObcdFromInt(9);
  record.functions[2].text = "x^2";
  record.functions[2].attributes[7] = 0x5A;
  return record;
}

TEST(PictDocumentFormat, EveryFieldComesBackAsWritten) {
  QVSpreadSheetDocument sheet(1, 1);
  const std::string bytes = Written(Sample(&sheet));
  qvtesting::MemoryReadFile reader(bytes);
  PictDocumentRecord read;
  ASSERT_EQ(ReadPictDocument(reader, false, &read), 0);
  ASSERT_NE(read.sheet, nullptr);
  EXPECT_EQ(read.path, "\\\\fls0\\pic.q2p");
  EXPECT_EQ((std::vector<int>{read.geometry, read.plotted, read.colour}), (std::vector<int>{4, 7, 0x1234}));
  EXPECT_EQ(ObcdEqual(read.start, ObcdFromInt(-2)), 1);
  EXPECT_EQ(ObcdEqual(read.view.ymax, ObcdFromInt(9)), 1);
  EXPECT_EQ(read.functions[2].text, "x^2");
  EXPECT_EQ(read.functions[2].attributes[7], 0x5A);
  EXPECT_TRUE(read.functions[0].text.empty());
  // The sheet that was read belongs to the caller, who has to free it.
  delete read.sheet;
  // Written again, the same bytes.
  PictDocumentRecord again = read;
  QVSpreadSheetDocument other(1, 1);
  // The copied record still holds the freed sheet's pointer, so another empty sheet takes its
  // place before writing.
  again.sheet = &other;
  EXPECT_EQ(Written(again), bytes);
}

TEST(PictDocumentFormat, LengthsPastTheEndAreRefused) {
  QVSpreadSheetDocument sheet(1, 1);
  const std::string bytes = Written(Sample(&sheet));
  // The formula's length word: the text and its attributes end the item
  // after two zero words.
  const size_t formula = bytes.size() - 8 - 8 - 3 - 4;
  // Counted from the end: 8 bytes for the lengths of the two empty formulas, 8 of attributes, 3 of
  // "x^2" and 4 of the length itself, which is big-endian 3.
  ASSERT_EQ(bytes.substr(formula, 4), std::string("\0\0\0\3", 4));
  // 0x80000000 would be negative as a signed number; 256 is an ordinary length, but just 19 bytes
  // follow it.
  for (const char* length : {"\x80\0\0\0", "\0\0\x01\0"}) {
    std::string damaged = bytes;
    damaged.replace(formula, 4, std::string(length, 4));
    qvtesting::MemoryReadFile reader(damaged);
    PictDocumentRecord read;
    EXPECT_NE(ReadPictDocument(reader, false, &read), 0);
    // A failed read leaves no sheet for the caller to free.
    EXPECT_EQ(read.sheet, nullptr);
  }
  // Cut inside the path.
  const size_t path = bytes.find("\\\\fls0");
  ASSERT_NE(path, std::string::npos);
  qvtesting::MemoryReadFile reader(bytes.substr(0, path + 3));
  PictDocumentRecord read;
  EXPECT_NE(ReadPictDocument(reader, false, &read), 0);
  EXPECT_EQ(read.sheet, nullptr);
}

}  // namespace
