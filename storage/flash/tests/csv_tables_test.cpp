// CSV tables: field splitting under each separator and decimal mark, line
// ends, the exponent rule, the character maps both ways, the format record
// and its dialog rules, and export/import through a fake file dialog.
#include <gtest/gtest.h>

#include "testing/generator_check.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "storage/flash/formats/csv_tables.h"
#include "storage/memory/main_memory.h"
#include "testing/flash_home.h"

namespace {

struct Field {
  // row and column are stored after NextField has moved on, so they name the cell that follows:
  // for "1,2" the field "1" carries column 2.
  std::string text;
  int row, column, exponent, end;
};

// Splits the whole text the way a caller does.
std::vector<Field> Split(const std::string& text, char separator, char decimal) {
  CsvContext context;
  context.separator = static_cast<uint8_t>(separator);
  context.decimalMark = static_cast<uint8_t>(decimal);
  std::vector<Field> fields;
  uint32_t position = 0;
  int row = 1, column = 1;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
  // The bound turns a NextField that never reports the end into a failed comparison instead of a
  // hang. It also limits a test text to 100 fields.
  for (int guard = 0; guard < 100; ++guard) {
    int exponent = 0, end = 0;
    // position, row and column carry over from call to call, while exponent and end start at 0 for
    // each field.
    std::string field = NextField(context, bytes, static_cast<uint32_t>(text.size()), position, row, column, exponent, end);
    fields.push_back({field, row, column, exponent, end});
    if (end) break;
    // NextField stops on the separator or line end, and the caller steps over it. For "x," the
    // step makes position 2, the size of the text, and one more call gives the empty last field.
    ++position;
  }
  return fields;
}

std::string Texts(const std::vector<Field>& fields) {
  std::string out;
  // The brackets keep empty fields visible: "x," gives "[x][]".
  for (const Field& f : fields) out += "[" + f.text + "]";
  return out;
}

TEST(CsvFields, SeparatorsDecimalMarksAndLineEnds) {
  // In "3,5;7" the comma is the decimal mark, so it becomes a point inside the field and only the
  // semicolon splits. A lone CR and a lone LF each end a line, and quotes stay in the field.
  struct Case {
    const char* text;
    char separator, decimal;
    const char* fields;
  } cases[] = {
      {"3,5;7", ';', ',', "[3.5][7]"},
      {"3.5,7", ',', '.', "[3.5][7]"},
      {"1,2\r\n3,4", ',', '.', "[1][2][3][4]"},
      {"1\r2\n3", ',', '.', "[1][2][3]"},
      {"a\t b,\"q\"", ',', '.', "[a b][\"q\"]"},
      {"x,", ',', '.', "[x][]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(Split(c.text, c.separator, c.decimal)), c.fields) << c.text;

  std::vector<Field> lines = Split("1,2\r\n3", ',', '.');
  // Stops here on a wrong count, because the lines below index the vector.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].row, 2);     // CR LF counted once
  EXPECT_EQ(lines[1].column, 1);
  EXPECT_EQ(lines[0].column, 2);
  EXPECT_EQ(lines[2].end, 1);
}

TEST(CsvFields, ExponentRule) {
  std::vector<Field> a = Split("1.5E+3", ',', '.');
  // An E with a number before it and something after it becomes the two-byte character EE 03, and
  // the exponent flag reports the change.
  EXPECT_EQ(a[0].text, "1.5\xEE\x03+3");
  EXPECT_EQ(a[0].exponent, 1);
  std::vector<Field> b = Split("E+3", ',', '.');
  // With no digits in front, the E stays a letter and the flag stays 0.
  EXPECT_EQ(b[0].text, "E+3");
  EXPECT_EQ(b[0].exponent, 0);
  EXPECT_EQ(Split("2E", ',', '.')[0].text, "2E");  // nothing after the E
}

// The export writes the imaginary unit as "i": it reads back as the unit
// where it stands as one, and stays a letter in names and texts.
TEST(CsvFields, ImaginaryUnitRule) {
  // The i becomes EE 01 at the start of a field or after a digit, sign or opening parenthesis. A
  // neighbouring letter, digit after it or underscore keeps it a letter, as do quotes.
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {
      {"3+4i", "3+4\xEE\x01"}, {"-i", "-\xEE\x01"},     {"i", "\xEE\x01"},  {"2.5i", "2.5\xEE\x01"},
      {"-1i", "-1\xEE\x01"},   {"(i)", "(\xEE\x01)"},   {"pi", "pi"},       {"xi+1", "xi+1"},
      {"i2", "i2"},             {"sin(1)", "sin(1)"},     {"\"i\"", "\"i\""}, {"i_1", "i_1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text, ',', '.')[0].text, c.field) << c.text;
  // The rule starts afresh in each field, so the last i counts as standing alone although text
  // precedes it.
  EXPECT_EQ(Texts(Split("1i,2\r\ni", ',', '.')), "[1\xEE\x01][2][\xEE\x01]");
}

TEST(CsvFields, LongFieldsGrow) {
  // The field must come back whole at 1000 bytes, so no fixed length may cut it.
  std::string text(1000, '7');
  EXPECT_EQ(Split(text, ',', '.')[0].text, text);
}

TEST(CsvCharacterMaps, ImportAndExport) {
  // These pairs must hold in both directions: one byte in the file, two bytes in the calculator
  // text.
  struct Case {
    uint8_t pc;
    const char* calc;
  } cases[] = {{0xE9, "\xED\x0A"}, {0xED, "\xED\x0E"}, {0xFE, "\xED\x1E"}, {0x8A, "\xEC\x50"},
               {0xD7, "\xEE\x10"}, {0xFF, "\xED\x20"}, {0x95, "\xEE\x92"}, {0xC0, "\xEC\x01"}};
  CsvContext context;
  for (const Case& c : cases) {
    std::string pc(1, static_cast<char>(c.pc));
    EXPECT_EQ(Split(pc, ',', '.')[0].text, c.calc) << int(c.pc);
    EXPECT_EQ(ToCsvText(context, reinterpret_cast<const uint8_t*>(c.calc), 2), pc) << int(c.pc);
  }
  EXPECT_EQ(Split("\x80", ',', '.')[0].text, " ");  // unlisted byte
  // These are checked on export only. Several codes may share one output, so a space cannot be
  // turned back into the code it came from.
  struct Out {
    const char* calc;
    const char* pc;
  } outs[] = {{"\xEC\x00", " "}, {"\xED\x1F", " "}, {"\xEE\x01", "i"}, {"\xEE\x03", "E"},
              {"\xEC\xEA", "+"}, {"\xEC\xEB", "-"}, {"\xEE\x70", " "}};
  // The length is passed as 2 because EC 00 contains a zero byte, which would end the text early
  // if it were measured as a C string.
  for (const Out& o : outs) EXPECT_EQ(ToCsvText(context, reinterpret_cast<const uint8_t*>(o.calc), 2), o.pc);
  // A final lead byte is never read past.
  EXPECT_EQ(ToCsvText(context, reinterpret_cast<const uint8_t*>("1\xEC"), 2), "1 ");
}

TEST(CsvCharacterMaps, ExportReplacesSeparatorAndMarksDecimals) {
  CsvContext comma;
  // A separator inside a cell would split it when read back, so it becomes a space.
  EXPECT_EQ(ToCsvText(comma, reinterpret_cast<const uint8_t*>("a,b;1.5"), 7), "a b;1.5");
  CsvContext semi;
  semi.separator = ';';
  semi.decimalMark = ',';
  // The comma in "a,b" stays because it is not the separator here, the semicolon becomes a space,
  // and the point in 1.5 becomes the decimal comma.
  EXPECT_EQ(ToCsvText(semi, reinterpret_cast<const uint8_t*>("a,b;1.5"), 7), "a,b 1,5");
}

// Answers the file dialog with preset values and records each call in order, so a test can check
// which dialogs and boxes appeared.
class FakeScreens : public CsvScreens {
 public:
  int ChooseFile(int kind, int, int device, std::string& folder, std::string& file) override {
    kinds.push_back(kind);
    EXPECT_EQ(device, 11);
    // Folder and file are filled in whatever the answer is, so a cancelled dialog also delivers a
    // name and the caller has to look at the answer.
    folder = chosenFolder;
    file = chosenFile;
    return answer;
  }
  void ShowErrorBox(int code) override { boxes.push_back(code); }
  int answer = 0;
  std::string chosenFolder, chosenFile = "t.csv";
  std::vector<int> kinds, boxes;
};

struct CsvFiles : ::testing::Test {
  void SetUp() override { SetCsvScreens(&screens); }
  // The hook points at a member of this fixture, so it is cleared before the fixture is destroyed.
  void TearDown() override { SetCsvScreens(nullptr); }
  qvtesting::FlashHome home;
  FakeScreens screens;
};

TEST_F(CsvFiles, FormatRecordAndDialogRules) {
  CsvContext context;
  // A value that is no default shows that GetCsvFormat really overwrites the context.
  context.separator = 'x';
  GetCsvFormat(context);
  EXPECT_EQ(context.separator, ',');
  EXPECT_EQ(context.decimalMark, '.');
  uint8_t stored[4] = {};
  // Reading the format also leaves a record behind, with the separator in byte 0 and the decimal
  // mark in byte 1.
  ASSERT_EQ(McsReadItemData("system", "CSV_FMAT", 0, 4, stored), 0);
  EXPECT_EQ(stored[0], ',');
  EXPECT_EQ(stored[1], '.');

  // A refused choice returns its error code and shows the same code in one box.
  EXPECT_EQ(CsvFormatDialogOk({0, 1}), 157);
  EXPECT_EQ(screens.boxes, std::vector<int>{157});
  // Index 1 is the semicolon in the separator list and the comma in the decimal list, as the
  // context read back below shows.
  ASSERT_EQ(CsvFormatDialogOk({1, 1}), 0);
  CsvFormatChoice initial = CsvFormatDialogInitial();
  EXPECT_EQ(initial.separatorIndex, 1);
  EXPECT_EQ(initial.decimalIndex, 1);
  GetCsvFormat(context);
  EXPECT_EQ(context.separator, ';');
  EXPECT_EQ(context.decimalMark, ',');
  EXPECT_EQ(VariableMissing("system", "CSV_FMAT"), 0);
  EXPECT_EQ(VariableMissing("system", "NOPE"), 4);
}

TEST_F(CsvFiles, ExportThenImport) {
  CsvContext context;
  const std::string table = "1,2\r\n3,4\r\n";
  screens.answer = 1006;
  screens.chosenFolder = "data";
  mkdir(home.Host("data").c_str(), 0755);
  ASSERT_EQ(ExportCsv(context, reinterpret_cast<const uint8_t*>(table.data()), static_cast<uint32_t>(table.size())), 0);
  EXPECT_EQ(home.Read("data/t.csv"), table);

  screens.answer = 1002;
  // Import takes two calls: this one asks for the file and returns its size, then ReadCsvFile
  // fills a buffer the caller has sized to match.
  uint32_t size = ImportCsv(context);
  ASSERT_EQ(size, table.size());
  std::vector<uint8_t> buffer(size);
  EXPECT_EQ(ReadCsvFile(context, buffer.data(), size), static_cast<int32_t>(size));
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), table);

  screens.answer = 1003;  // cancelled
  // A cancelled import returns 0, but a cancelled export returns 1, since 0 means success there.
  EXPECT_EQ(ImportCsv(context), 0u);
  EXPECT_EQ(ExportCsv(context, buffer.data(), size), 1);
  // Four dialogs for two exports (20) and two imports (19): ReadCsvFile uses the file already
  // chosen and asks nothing.
  EXPECT_EQ(screens.kinds, (std::vector<int>{20, 19, 19, 20}));
}

TEST_F(CsvFiles, FailedExportKeepsTheOldFile) {
  home.Write("t.csv", "old");
  // The read-only mode makes the write fail, which must be noticed before the old contents are
  // lost.
  chmod(home.Host("t.csv").c_str(), 0444);
  screens.answer = 1006;
  CsvContext context;
  EXPECT_EQ(ExportCsv(context, reinterpret_cast<const uint8_t*>("new"), 3), 47);
  EXPECT_EQ(home.Read("t.csv"), "old");
  EXPECT_EQ(screens.boxes, std::vector<int>{47});

  home.Write("empty.csv", "");
  screens.answer = 1002;
  screens.chosenFile = "empty.csv";
  // An empty file gives 0 just as a cancelled dialog does; the 155 box tells the user why.
  EXPECT_EQ(ImportCsv(context), 0u);
  EXPECT_EQ(screens.boxes, (std::vector<int>{47, 155}));
}

TEST(CsvCharMaps, GeneratedFileIsCurrent) {
  // Ties the header to the script that generates it, so the two have to change together.
  QV_EXPECT_GENERATED_CURRENT("gen_csv_char_maps.py", "storage/flash/generated/csv_char_maps.h");
}

}  // namespace
