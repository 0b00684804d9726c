// The cell model: names, typed input, formula text, reference adjustments,
// range records, stored forms and arrays.
#include <gtest/gtest.h>

#include <string>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "guikit/screen/peg_font.h"
#include "numbers/obcd_value_services.h"
#include "sheet/model/cell_arrays.h"
#include "sheet/model/cell_math_object.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/formula_text.h"
#include "sheet/model/picture_plot/picture_plot_mode.h"
#include "sheet/model/reference_adjustment.h"
#include "sheet/model/sheet_data_cell.h"
#include "testing/cas_entry_fixture.h"
#include "testing/memory_file_system.h"

namespace {

class SheetCellTest : public qvtest::CasEntryTest {};

// Row and column are compared only when status is not 0, the result for a text that is no cell
// name. In the cases below 1 means that the name ends the text (a trailing space aside), 2 that a
// colon follows and 3 that something else does.
struct NameCase {
  const char* text;
  int32_t status;
  int16_t row, column;
};

// Columns count in base 26, so AA is 27 and BL is 2*26 + 12 = 64, the last one; BM would be 65 and
// fails, as do rows 0 and 1000. A $ is kept as a negative number: $A$1 is row -1, column -1.
TEST_F(SheetCellTest, CellNamesParseAndPrint) {
  const NameCase cases[] = {{"AA1", 1, 1, 27},    {"BL999", 1, 999, 64}, {"BM1", 0, 0, 0},  {"A1000", 0, 0, 0},
                            {"$A$1", 1, -1, -1},  {"A?", 0, 0, 0},       {"b12 ", 1, 12, 2}, {"A1:B2", 2, 1, 1},
                            {"A1+2", 3, 1, 1},    {"A0", 0, 0, 0},       {"1A", 0, 0, 0}};
  for (const NameCase& c : cases) {
    CellAddress a;
    EXPECT_EQ(ParseCellName(c.text, &a), c.status) << c.text;
    if (c.status != 0) {
      EXPECT_EQ(a.row, c.row) << c.text;
      EXPECT_EQ(a.column, c.column) << c.text;
    }
  }
  EXPECT_EQ(PrintCellName({-1, -1}), "$A$1");
  EXPECT_EQ(PrintCellName({0, 1}), "A?");
  EXPECT_EQ(PrintCellName({999, 64}), "BL999");
  EXPECT_EQ(PrintRangeName({2, 1, 5, 3, 0, 0}), "A2:C5");
  EXPECT_EQ(PrintRangeName({2, 1, 2, 1, 0, 0}), "A2");
}

struct InputCase {
  const char* text;
  bool evalMode;
  int32_t code;
  int32_t kind;
  const char* edit;
  const char* shown;
};

// Eval mode decides what plain input becomes: abc is text without it and an expression with it,
// while 3 is an expression even without. A1+1 is refused in eval mode, since a reference needs a
// leading equals sign, and the cell stays empty; without eval mode it is stored as text.
TEST_F(SheetCellTest, TypedInputBecomesContent) {
  const InputCase cases[] = {
      {"abc", false, 0, kCellText, "abc", "abc"},
      {"abc", true, 0, kCellExpression, "abc", ""},
      {"3", false, 0, kCellExpression, "3", ""},
      {"A1+1", true, kReferenceNeedsEquals, kCellEmpty, "", ""},
      {"A1+1", false, 0, kCellText, "A1+1", "A1+1"},
      {"=A1+$B$1", false, 0, kCellFormula, "=A1+$B$1", ""},
      {"3+", true, 0, kCellExpression, "3+", "#REF"},  // verbatim with the parse error
      {"=strToExp(\"1\")", false, kCommandInCell, kCellExpression, "=strToExp(\"1\")", "#REF"},
      {"", false, 0, kCellEmpty, "", ""},
  };
  for (const InputCase& c : cases) {
    SheetDataCell cell;
    cell.SetEvalMode(c.evalMode);
    EXPECT_EQ(cell.SetInputQuiet(c.text), c.code) << c.text;
    EXPECT_EQ(cell.ContentKind(), c.kind) << c.text;
    EXPECT_EQ(cell.EditText(), c.edit) << c.text;
    EXPECT_EQ(cell.Text(), c.shown) << c.text;
    // Dirty is expected after refused and empty input too, not just after stored content.
    EXPECT_EQ(cell.Status(), kCellDirty) << c.text;
  }
  SheetDataCell verbatim;
  verbatim.SetEvalMode(true);
  verbatim.SetInputQuiet("3+");
  EXPECT_TRUE(verbatim.Verbatim());
  EXPECT_NE(verbatim.VerbatimCode(), 0);
}

TEST_F(SheetCellTest, ErrorValuesShowTheirTexts) {
  const struct {
    uint16_t code;
    const char* shown;
  } cases[] = {{33, "#REF"}, {75, "#REF"}, {2, "#ERR"}, {1, "Break"}};
  for (const auto& c : cases) {
    SheetDataCell cell;
    cell.SetValue(CasNewResultWordAppHeap(c.code));
    EXPECT_EQ(cell.DisplayText(), c.shown) << c.code;
  }
}

TEST_F(SheetCellTest, FittedTextMapsTheCellFormat) {
  OBCD value{};
  QVExpression number(QVString("1.23456789"), 0);
  number.ToObcd(&value);
  // Fix 0, Sci 1, Normal 2 with digits 1 and 3 otherwise.
  const struct {
    uint32_t format, digits;
    int16_t code;
  } cases[] = {{kCellFix, 2, 0}, {kCellSci, 3, 1}, {kCellNormal, 1, 2}, {kCellNormal, 2, 3}};
  for (const auto& c : cases) {
    SheetDataCell cell;
    cell.SetNumberFormat(c.format);
    cell.SetDigits(c.digits);
    cell.SetValue(QVExpression(value, false).TakeTree());
    const int32_t zero = PegMeasureText("0", PegGetFont(cell.Font()));
    ASSERT_GT(zero, 0);
    // Room for six zeros in the cell's own font plus 2 pixels, which FittedText has to turn back
    // into the six characters passed to FormatNumberToWidth below.
    const int32_t rectangle = 6 * zero + 2;
    char expected[kObcdTextSize] = {};
    FormatNumberToWidth(value, expected, 6, c.code, c.digits);
    EXPECT_EQ(cell.FittedText(rectangle), expected) << c.format << " " << c.digits;
    EXPECT_TRUE(cell.IsNumeric());
    EXPECT_TRUE(cell.Text().empty());
  }
  SheetDataCell normal1;
  normal1.SetNumberFormat(kCellNormal);
  normal1.SetDigits(1);
  normal1.SetValue(QVExpression(value, false).TakeTree());
  // A literal this time: the loop compares FittedText with FormatNumberToWidth, so a wrong result
  // from the formatter itself would not show there.
  EXPECT_EQ(normal1.FittedText(6 * PegMeasureText("0", PegGetFont(normal1.Font())) + 2), "1.235");
}

std::string MathText(const SheetDataCell& cell) {
  LMORef object = CellValueMathObject(cell);
  QVString text;
  if (object.IsSet()) object->GetLinearText(text);
  // Text() is tested first because a std::string must not be built from a null pointer.
  return text.Text() != nullptr ? text.Text() : "";
}

TEST_F(SheetCellTest, ValueMathObjects) {
  SheetDataCell whole;
  QVExpression three(QVString("3."), 0);
  three.Evaluate();
  whole.SetValue(three.TakeTree());
  EXPECT_EQ(MathText(whole), "3");
  SheetDataCell text;
  text.SetInputQuiet("abc");
  EXPECT_EQ(MathText(text), "abc");
  SheetDataCell error;
  error.SetValue(CasNewResultWordAppHeap(75));
  EXPECT_EQ(MathText(error), "#REF");
}

// A range becomes a range(cell(..),cell(..)) call in parentheses, and the multiplication implied
// by 2A1:B2 is written out, so the 2 applies to the whole range. An absolute reference goes in
// with its negative numbers.
TEST_F(SheetCellTest, RangeTextAndKernelText) {
  std::string out;
  ASSERT_EQ(CellInputKernelText("2A1:B2", &out), 0);
  EXPECT_EQ(out, "2*(range(cell(1,1),cell(2,2)))");
  ASSERT_EQ(CellInputKernelText("$A$1:B2", &out), 0);
  EXPECT_EQ(out, "(range(cell(-1,-1),cell(2,2)))");
  QVExpression holder;
  EXPECT_EQ(ParseCellInput("x$y+1", nullptr, &holder), 2);
  // A range text that grows past the kernel's limit, and an input nested
  // far deeper than the kernel's bound.
  std::string ranges;
  while (ranges.size() < 20000) ranges += "A1:B2+";
  // The final 1 gives the last + an operand, so the text is well formed and fails on size alone.
  // Each five-character range grows to 28 characters, which takes the 20,000 or so typed
  // characters to about 96,700.
  ranges += "1";
  EXPECT_EQ(ParseCellInput(ranges.c_str(), nullptr, &holder), 4);
  const std::string deep = std::string(5000, '-') + "A1";
  EXPECT_EQ(ParseCellInput(deep.c_str(), nullptr, &holder), 4);
  // The parser's own bound on parentheses.
  const std::string nested = std::string(5000, '(') + "A1" + std::string(5000, ')');
  EXPECT_NE(ParseCellInput(nested.c_str(), nullptr, &holder), 0);
}

// For a copy, a and b are the row and column offsets and n is unused. For rows and columns they
// are the two positions handed to AdjustForInsertDelete, and n is the shift, negative for a
// deletion.
struct AdjustCase {
  const char* formula;
  int kind;  // 0 copy, 1 rows, 2 columns
  int16_t a, b, n;
  const char* edit;
};

TEST_F(SheetCellTest, ReferencesMoveOnCopyInsertAndDelete) {
  const AdjustCase cases[] = {
      {"=A1+$B$1", 0, 1, 0, 0, "=A2+$B$1"},
      {"=A1", 0, -1, 0, 0, "=A?"},
      {"=A3+A5", 1, 3, 3, -1, "=??+A4"},
      {"=sum(A1:A9)", 1, 3, 4, 2, "=sum(A1:A11)"},
      {"=sum(A5:A9)", 1, 3, 4, 2, "=sum(A7:A11)"},
      {"=sum(A1:A9)", 1, 3, 4, -2, "=sum(A1:A7)"},
      {"=sum(A3:A4)", 1, 3, 4, -2, "=sum(?" "?:?" "?)"},
      {"=sum(A4:A9)", 1, 3, 5, -3, "=sum(A3:A6)"},
      {"=B1+$C1", 2, 1, 2, 1, "=C1+$D1"},
  };
  for (const AdjustCase& c : cases) {
    SheetDataCell cell;
    ASSERT_EQ(cell.SetInputQuiet(c.formula), 0) << c.formula;
    if (c.kind == 0)
      EXPECT_TRUE(cell.AdjustByOffset(c.a, c.b)) << c.formula;
    else
      EXPECT_TRUE(cell.AdjustForInsertDelete(c.kind == 1 ? kSheetDirectionRows : kSheetDirectionColumns, c.a, c.b,
                                             c.n))
          << c.formula;
    EXPECT_EQ(cell.EditText(), c.edit) << c.formula;
  }
}

TEST_F(SheetCellTest, PicturePlotNamesTheColumnsXYAndT) {
  // The services report an open window with 20 rows; static storage keeps the object alive for the
  // later calls that consult it.
  static const SheetPicturePlotServices open{[] { return true; }, [] { return int32_t{20}; }, nullptr};
  SetSheetPicturePlotServices(&open);
  CellAddress a;
  EXPECT_EQ(ParseCellName("X20", &a), kCellNameAtEnd);
  EXPECT_EQ(a.column, 24);
  EXPECT_EQ(ParseCellName("t1", &a), kCellNameAtEnd);
  EXPECT_EQ(ParseCellName("X21", &a), kCellNameFailed);
  EXPECT_EQ(ParseCellName("A1", &a), kCellNameFailed);
  // Row 999 is cut to the 20 rows in use. Printing takes columns 1 to 3 as x, y and t, although
  // parsing X above gave its letter position, 24.
  EXPECT_EQ(PrintCellName({999, 2}), "y20");
  EXPECT_EQ(PrintCellName({3, 3}), "t3");
  EXPECT_EQ(PrintCellName({3, -1}), "$x3");
  SheetDataCell formula;
  ASSERT_EQ(formula.SetInputQuiet("=Y2+T1"), 0);
  EXPECT_EQ(formula.EditText(), "=y2+t1");
  EXPECT_TRUE(formula.AdjustByOffset(1, 0));
  EXPECT_EQ(formula.EditText(), "=y3+t2");
  // Cells read while the window is open lose justification, bold and evalMode.
  qvtesting::MemoryReadFile reader(std::string("\x1E\xF0\xFF\xFF\x00\x00\x00", 7));
  reader.SetVersion(11);
  SheetDataCell read;
  read.Read(reader);
  EXPECT_EQ(read.Justify(), 0u);
  EXPECT_FALSE(read.Bold());
  EXPECT_FALSE(read.EvalMode());
  EXPECT_TRUE(read.Decimal());
  // The services stay set after the test body ends, so they must be taken out again; with them in
  // place ordinary names such as A1 fail, as above.
  SetSheetPicturePlotServices(nullptr);
  EXPECT_EQ(ParseCellName("A1", &a), kCellNameAtEnd);
}

TEST(SheetRanges, Arithmetic) {
  const SheetRange n = SheetRangeNormalize({5, 3, 2, 1, 7, 9});
  EXPECT_EQ(n.row1, 2);
  EXPECT_EQ(n.col1, 1);
  EXPECT_EQ(n.row2, 5);
  EXPECT_EQ(n.col2, 3);
  EXPECT_EQ(n.mode, 7u);
  // Column 0 at both ends stands for whole rows and widens to columns 1 to 64.
  const SheetRange rows = SheetRangeNormalize({2, 0, 4, 0, 0, 0});
  EXPECT_EQ(rows.col1, 1);
  EXPECT_EQ(rows.col2, 64);
  EXPECT_EQ(RangeRowCount({2, 1, 5, 3, 0, 0}), 4);
  EXPECT_EQ(RangeColumnCount({2, 1, 5, 3, 0, 0}), 3);
  // 998 + 3 = 1001 runs past row 999, so the row wraps to 1001 - 999 = 2 and the carry moves the
  // column from 1 to 2.
  const CellAddress wrapped = CellAddWrap({998, 1}, {3, 0});
  EXPECT_EQ(wrapped.row, 2);
  EXPECT_EQ(wrapped.column, 2);
  // The negative column is absolute and ignores the offset of 2, whereas row 5 moves by -5 to 0.
  const CellAddress moved = CellAddRelative({5, -3}, {-5, 2});
  EXPECT_EQ(moved.row, 0);
  EXPECT_EQ(moved.column, -3);
  EXPECT_EQ(UnpackCellAddress(PackCellAddress({-7, 12})).row, -7);
}

// The cell is written twice, before and after Open, yet the result holds it once: the expected
// strings below match a single copy, so the first pass adds no bytes.
std::string Stored(const SheetCell& cell, uint16_t version) {
  qvtesting::MemoryWriteFile writer;
  writer.SetVersion(version);
  cell.Write(writer);
  writer.Open();
  cell.Write(writer);
  return writer.Bytes();
}

TEST_F(SheetCellTest, FormatCellStoredFormAndWidths) {
  SheetCell cell;
  cell.SetWidth(161);
  EXPECT_EQ(cell.Width(), 160u);
  cell.SetBold(true);
  cell.SetFillColour(0x1234);
  // Width 160 / 2, digits 1, format 3, justify 0, bold, decimal; the colours.
  EXPECT_EQ(Stored(cell, 11), std::string("\x50\x1C\xC0\x00\x12\x34\x00\x00", 8));
  for (const auto& [version, width] : {std::pair<uint16_t, uint32_t>{11, 20}, {12, 5}}) {
    qvtesting::MemoryReadFile reader(std::string("\x05\x10\x00\x00\xFF\xFF\x00\x00", 8));
    reader.SetVersion(version);
    SheetCell read;
    read.Read(reader);
    EXPECT_EQ(read.Width(), width) << version;
    EXPECT_EQ(read.Status(), kCellDirty);
  }
  // Before version 10 there are no colours.
  qvtesting::MemoryReadFile old(std::string("\x05\x10\x00\x00", 4));
  old.SetVersion(9);
  SheetCell read;
  read.Read(old);
  EXPECT_TRUE(old.IsOk());
  EXPECT_EQ(read.FillColour(), 0xFFFF);
}

TEST_F(SheetCellTest, DataCellsRoundTrip) {
  for (const char* text : {"abc", "3", "=A1+$B$1", "=sum(B2:C4)*2", ""}) {
    SheetDataCell cell;
    cell.SetInputQuiet(text);
    cell.SetJustify(2);
    cell.SetTextColour(0xF800);
    const std::string bytes = Stored(cell, 11);
    qvtesting::MemoryReadFile reader(bytes);
    reader.SetVersion(11);
    SheetDataCell read;
    read.Read(reader);
    EXPECT_TRUE(reader.IsOk()) << text;
    EXPECT_EQ(read.ContentKind(), cell.ContentKind()) << text;
    EXPECT_EQ(read.EditText(), cell.EditText()) << text;
    EXPECT_EQ(read.Justify(), 2u);
    EXPECT_EQ(read.TextColour(), 0xF800);
    EXPECT_EQ(read.Status(), kCellDirty);
  }
  // A text cell by hand: group, colours, kind 1, length 3, "abc".
  SheetDataCell text;
  text.SetInputQuiet("abc");
  // The literal is broken before abc because a, b and c are hex digits and would join the \x03
  // escape. The 14 bytes are 2 + 4 + 1 + 4 + 3, in the order listed above.
  EXPECT_EQ(Stored(text, 11), std::string("\x1C\x40\xFF\xFF\x00\x00\x01\x00\x00\x00\x03" "abc", 14));
}

std::string Bytes(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

TEST_F(SheetCellTest, StoredKindsByVersion) {
  // The group 1c40 (digits 1, system format, decimal), colours from version
  // 10 on, the kind, then: a u32 length and the text; or 01, the u16 size
  // and the image (header = size; + of a reference to A1 and 2; the integer 3).
  const std::string plus = "01001c001c0d00020300002101010001000000010001000102000000000000";
  const std::string three = "01000c000c01000100010300000000";
  const struct {
    const char* body;
    int32_t kind;
    const char* edit;
  } kinds[] = {{"00", kCellEmpty, ""}, {"0100000003616263", kCellText, "abc"}, {"02", kCellFormula, "=A1+2"},
               {"03", kCellExpression, "3"}};
  for (uint16_t version : {9, 10, 11}) {
    for (const auto& k : kinds) {
      std::string body = k.body;
      if (k.kind == kCellFormula) body += plus;
      if (k.kind == kCellExpression) body += three;
      const std::string colours = version >= 10 ? "f800001f" : "";
      const std::string stored = Bytes("1c40" + colours + body);
      qvtesting::MemoryReadFile reader(stored);
      reader.SetVersion(version);
      SheetDataCell cell;
      cell.Read(reader);
      EXPECT_TRUE(reader.IsOk()) << version << " " << k.body;
      EXPECT_EQ(cell.ContentKind(), k.kind) << version << " " << k.body;
      EXPECT_EQ(cell.EditText(), k.edit) << version << " " << k.body;
      EXPECT_EQ(cell.FillColour(), version >= 10 ? 0xF800 : 0xFFFF);
      if (version == 11) {
        cell.SetFillColour(0xF800);
        cell.SetTextColour(0x001F);
        EXPECT_EQ(Stored(cell, 11), stored) << k.body;
      }
    }
  }
}

TEST_F(SheetCellTest, DamagedDataCellsAreRefused) {
  // A text longer than 32,767 bytes; an image whose header differs from its size.
  qvtesting::MemoryReadFile longText(std::string("\x1C\x40\xFF\xFF\x00\x00\x01\x00\x00\x80\x00", 11));
  longText.SetVersion(11);
  SheetDataCell cell;
  // The length field 00008000 is 32,768, one more than allowed.
  cell.Read(longText);
  EXPECT_EQ(longText.GetError(), 25);
  qvtesting::MemoryReadFile badImage(std::string("\x1C\x40\xFF\xFF\x00\x00\x02\x01\x00\x08\x00\x0C\x01\x00\x00\x00\x00\x00", 18));
  badImage.SetVersion(11);
  cell.Read(badImage);
  EXPECT_EQ(badImage.GetError(), 31);
  EXPECT_EQ(cell.ContentKind(), kCellEmpty);
}

// An expression cell holding a name as text stored with count 0 (213, "abc"):
// read as the kernel makes such a node, shown, and written with count 1.
TEST_F(SheetCellTest, HeldNameImagesReadWhole) {
  // Everything up to the image is common to the input and the expected output; they differ in one
  // byte, the count after d5, which is 00 when read and 01 when written.
  const std::string cellHead = "1c40" "ffff0000" "03" "01" "000c";
  qvtesting::MemoryReadFile reader(Bytes(cellHead + "000c" "d50000" "61626300" "000000"));
  reader.SetVersion(11);
  SheetDataCell cell;
  cell.Read(reader);
  ASSERT_TRUE(reader.IsOk());
  EXPECT_EQ(cell.ContentKind(), kCellExpression);
  EXPECT_EQ(cell.EditText(), "abc");
  EXPECT_EQ(Stored(cell, 11), Bytes(cellHead + "000c" "d50001" "61626300" "000000"));
}

TEST_F(SheetCellTest, SharedCellsCopyOnWrite) {
  auto* cell = new SheetDataCell();
  cell->SetInputQuiet("abc");
  // The two references share one cell until MakeUnique gives b a copy of its own. The original
  // stays with a, so the raw pointer is still valid for the count checked afterwards.
  CellRef a(cell);
  CellRef b = a;
  EXPECT_EQ(cell->ShareCount(), 2u);
  b.MakeUnique();
  EXPECT_NE(a.Get(), b.Get());
  EXPECT_EQ(cell->ShareCount(), 1u);
  EXPECT_EQ(b.Data()->Text(), "abc");
}

TEST_F(SheetCellTest, ArraysAndHeaders) {
  QVSpreadSheetHeader header(40);
  EXPECT_EQ(header.SizeOf(5), 40);
  header.SetSizeOf(1, 30);
  header.SetSizeOf(2, 200);
  EXPECT_EQ(header.SizeOf(2), 160);
  // The distance adds the sizes from the lower index up to but not including the higher, here
  // elements 1 and 2, and is negative when going back.
  EXPECT_EQ(header.Distance(3, 1), -(30 + 160));
  EXPECT_EQ(header.Distance(1, 3), 190);
  QVSpreadCellArray column;
  // Index 1 stays unset, so the stream must carry a gap: the array reads back with size 3 and null
  // there.
  for (int row : {0, 2}) {
    auto* cell = new SheetDataCell();
    cell->SetInputQuiet(row == 0 ? "x" : "=A1");
    column.SetElement(row, cell);
  }
  qvtesting::MemoryWriteFile writer;
  writer.SetVersion(11);
  column.WriteElements(writer);
  writer.Open();
  column.WriteElements(writer);
  qvtesting::MemoryReadFile reader(writer.Bytes());
  reader.SetVersion(11);
  QVSpreadCellArray read;
  read.ReadCells(reader);
  ASSERT_TRUE(reader.IsOk());
  EXPECT_EQ(read.Size(), 3);
  EXPECT_EQ(read.ElementAt(1), nullptr);
  ASSERT_NE(read.ElementAt(2), nullptr);
  EXPECT_EQ(read.ElementAt(2)->AsDataCell()->EditText(), "=A1");
  // A column of more than 999 cells marks the stream damaged.
  qvtesting::MemoryReadFile tooMany(std::string("\x03\xE8", 2));
  // 03E8 is a count of 1000, one past the limit.
  read.ReadCells(tooMany);
  EXPECT_EQ(tooMany.GetError(), 1509);
}

}  // namespace
