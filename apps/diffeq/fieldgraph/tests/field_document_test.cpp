// The Differential Equation Graph's stored document: a round trip of the
// current version, the item consumed by a sound load and kept by a damaged
// one, damaged values brought into their limits, the kind word's low bits,
// a version-6 document, and the rows of the equation, condition and
// graph-object views.
#include "apps/diffeq/fieldgraph/document/field_document_store.h"

#include "apps/diffeq/fieldgraph/document/graph_object_document.h"
#include "geometry/graph_editing/graph_object_fields.h"
#include "geometry/objects/gobject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "matheditor/rows/equation_line_control.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_file_signature.h"
#include "testing/memory_file_system.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// Where the body starts: the signature (26 bytes), the object reference,
// the sized block's head and type code, the version and the child count.
constexpr size_t kBodyOffset = 48;
constexpr size_t kVersionOffset = 42;

void PutU16(std::string& bytes, size_t at, uint16_t v) {
  bytes[at] = static_cast<char>(v >> 8);
  bytes[at + 1] = static_cast<char>(v & 0xFF);
}

void PutU32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

class FieldDocumentTest : public fieldtest::FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    if (McsFindFolder(kFieldSaveFolder, nullptr, nullptr) != kMcsOk) McsCreateFolder(kFieldSaveFolder, nullptr);
  }
  static QVExpression Expr(const char* text) { return QVExpression(text, 0); }
  // The stored bytes of a document with the signature.
  static std::string Bytes(VFieldDocument& d) {
    qvtesting::MemoryWriteFile file;
    WriteDocument(d, file, true);
    file.Open();
    WriteDocument(d, file, true);
    return file.Bytes();
  }
  static std::unique_ptr<VFieldDocument> Read(const std::string& bytes, bool* ok = nullptr) {
    qvtesting::MemoryReadFile file(bytes);
    file.AddFactory(new VFieldObjectFactory());
    std::unique_ptr<VFieldDocument> d(ReadDocument(file, true));
    if (ok != nullptr) *ok = file.IsOk() != 0;
    return d;
  }
  static void Store(std::string bytes) {
    // Main memory keeps items in whole words.
    while (bytes.size() % 4 != 0) bytes.push_back('\0');
    McsDeleteItem(kFieldSaveFolder, kFieldSaveItem);
    ASSERT_EQ(McsStoreItem(kFieldSaveFolder, kFieldSaveItem, kFieldItemType, static_cast<uint32_t>(bytes.size()),
                           bytes.data()),
              kMcsOk);
  }
  static std::unique_ptr<VFieldDocument> Load() {
    VFieldDocument location;
    location.itemName = kFieldSaveItem;
    location.folderName = kFieldSaveFolder;
    return std::unique_ptr<VFieldDocument>(LoadDocumentFromMainMemory(location));
  }
  static bool Exists(const char* name) { return McsItemExists(kFieldSaveFolder, name) != 0; }
  // A system of two equations with two conditions and every setting away
  // from its default.
  static void Fill(VFieldGraph& g) {
    g.SetKind(0);
    g.SetEquation(0, Expr("y2"));
    g.SetEquationActive(0, true);
    g.SetEquation(1, Expr("-y1"));
    g.SetEquationActive(1, false);
    g.SetXAxisVar(3);
    g.SetYAxisVar(4);
    g.SetRange(Num("1"), Num("-2"), Num("5"));
    g.AddIC(Num("1"), Num("2"), false);
    g.AddIC(Num("-1"), Num("0.5"), false);
    g.SetConditionActive(1, false);
    g.SetConditionStyle(0, 3);
    g.ConditionAt(0)->SetRange(Num("-3"), Num("4"));
    g.xRange = OBCDRange(Num("-2"), Num("3"));
    g.yRange = OBCDRange(Num("-1"), Num("6"));
    g.fieldColumns = 7;
    g.fieldRows = 9;
    g.solutionDirection = 2;
    g.fieldMarkStyle = 3;
    g.unitVectors = 1;
    g.fieldVisible = 0;
    g.axesSetting = 1;
  }
};

TEST_F(FieldDocumentTest, ACurrentDocumentComesBackWhole) {
  VFieldDocument d;
  d.itemName = kFieldSaveItem;
  d.folderName = kFieldSaveFolder;
  Fill(*d.GetGraph());
  ASSERT_EQ(SaveDocumentToMainMemory(d), 0);
  ASSERT_TRUE(Exists(kFieldSaveItem));
  std::unique_ptr<VFieldDocument> back = Load();
  ASSERT_NE(back, nullptr);
  // Kept under its own name until it is written again; the loading name
  // is not left.
  EXPECT_TRUE(Exists(kFieldSaveItem));
  EXPECT_FALSE(Exists(kFieldLoadItem));
  EXPECT_EQ(back->itemName, kFieldSaveItem);
  VFieldGraph& g = *back->GetGraph();
  ASSERT_EQ(g.GetKind(), 0);
  ASSERT_EQ(g.CurrentList()->Count(), 2);
  EXPECT_STREQ(g.CurrentList()->EquationAt(0)->Text().Text(), "y2");
  EXPECT_STREQ(g.CurrentList()->EquationAt(1)->Text().Text(), "-y1");
  EXPECT_EQ(g.CurrentList()->EquationAt(0)->active, 1);
  EXPECT_EQ(g.CurrentList()->EquationAt(1)->active, 0);
  EXPECT_EQ(g.CurrentList()->XAxisVar(), 3);
  EXPECT_EQ(g.CurrentList()->YAxisVar(true), 4);
  EXPECT_EQ(Text(g.CurrentList()->startValue), "1E+0");
  EXPECT_EQ(Text(g.CurrentList()->rangeLow), "-2E+0");
  EXPECT_EQ(Text(g.CurrentList()->rangeHigh), "5E+0");
  ASSERT_EQ(g.ConditionCount(), 2);
  EXPECT_EQ(g.ConditionAt(0)->state, 1);
  EXPECT_EQ(g.ConditionAt(1)->state, 0);
  EXPECT_EQ(g.ConditionStyle(0), 3);
  EXPECT_EQ(Text(g.ConditionAt(0)->rangeLow), "-3E+0");
  EXPECT_EQ(Text(g.ConditionAt(0)->rangeHigh), "4E+0");
  OBCD x, y;
  g.ConditionAt(1)->GetStart(x, y);
  EXPECT_EQ(Text(x), "-1E+0");
  EXPECT_EQ(Text(y), "5E-1");
  EXPECT_EQ(Text(g.xRange.low), "-2E+0");
  EXPECT_EQ(Text(g.yRange.high), "6E+0");
  EXPECT_EQ(g.fieldColumns, 7);
  EXPECT_EQ(g.fieldRows, 9);
  EXPECT_EQ(g.solutionDirection, 2);
  EXPECT_EQ(g.fieldMarkStyle, 3);
  EXPECT_EQ(g.unitVectors, 1);
  EXPECT_EQ(g.fieldVisible, 0);
  EXPECT_EQ(g.axesSetting, 1);
  // The lists that are not current are kept too.
  EXPECT_EQ(g.fieldList->Count(), 1);
}

// Items a load must not consume: the user's saved graph stays where it was
// and the window starts afresh.
TEST_F(FieldDocumentTest, ADamagedOrNewerItemIsKept) {
  VFieldDocument d;
  Fill(*d.GetGraph());
  const std::string good = Bytes(d);
  std::string newer = good;
  PutU16(newer, kVersionOffset, 21);
  std::string signature = good;
  signature[4] = 'X';
  std::string array = good;
  // The first condition's used count (after its capacity) claims 2^32 − 1 values.
  const size_t axesByte = good.size() - 1;
  const size_t conditionsEnd = axesByte;
  const size_t second = conditionsEnd - (1 + 8 + 3 * 12 + 2 + 24);
  const size_t first = second - (1 + 8 + 3 * 12 + 2 + 24);
  PutU32(array, first + 1 + 4, 0xFFFFFFFF);
  // The first equation's image ("y2": the variable node after the header)
  // with a header word that claims more bytes than its stored length.
  std::string image = good;
  const size_t node = good.find(std::string("\x03\0\0y2", 5));
  ASSERT_NE(node, std::string::npos);
  PutU16(image, node - 2, 0xFFFC);
  // The same image holding arccos(rewrite()) with rewrite stored without
  // arguments, a node no typed entry makes.
  std::string command = good;
  command.replace(node, 6, std::string("\x19\0\x01\x35\0\0", 6));
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"version 21", newer},
      {"a wrong signature", signature},
      {"a truncated item", good.substr(0, good.size() / 2)},
      {"a used count of 2^32 - 1", array},
      {"an equation image whose header passes its length", image},
      {"an equation image with a command without arguments", command},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.bytes);
    EXPECT_EQ(Load(), nullptr);
    EXPECT_TRUE(Exists(kFieldSaveItem));
    EXPECT_FALSE(Exists(kFieldLoadItem));
  }
  bool ok = true;
  Read(array, &ok);
  EXPECT_FALSE(ok);
  // The sound item is read and stays kept until it is written again.
  Store(good);
  EXPECT_NE(Load(), nullptr);
  EXPECT_TRUE(Exists(kFieldSaveItem));
  EXPECT_FALSE(Exists(kFieldLoadItem));
}

TEST_F(FieldDocumentTest, DamagedValuesAreBroughtIntoTheirLimits) {
  VFieldDocument d;
  const std::string good = Bytes(d);
  // Without conditions the body ends: columns, rows, direction, the kind
  // word, the condition count, the axes byte.
  const size_t end = good.size();
  const size_t columns = end - 11, rows = end - 9, direction = end - 7;
  const struct {
    uint16_t columns, rows, direction;
    uint8_t mark, unit;
    int32_t wantColumns, wantRows, wantDirection, wantMark, wantUnit;
  } cases[] = {
      {0, 0, 0, 4, 1, 1, 1, 0, 4, 1},
      {65535, 41, 7, 5, 2, 40, 40, 2, 0, 0},
      {40, 1, 2, 255, 255, 40, 1, 2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    std::string bytes = good;
    PutU16(bytes, columns, c.columns);
    PutU16(bytes, rows, c.rows);
    PutU16(bytes, direction, c.direction);
    bytes[kBodyOffset + 2] = static_cast<char>(c.mark);
    bytes[kBodyOffset + 3] = static_cast<char>(c.unit);
    std::unique_ptr<VFieldDocument> back = Read(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetGraph()->fieldColumns, c.wantColumns);
    EXPECT_EQ(back->GetGraph()->fieldRows, c.wantRows);
    EXPECT_EQ(back->GetGraph()->solutionDirection, c.wantDirection);
    EXPECT_EQ(back->GetGraph()->fieldMarkStyle, c.wantMark);
    EXPECT_EQ(back->GetGraph()->unitVectors, c.wantUnit);
  }
  // Eleven equations in a list: ten are kept.
  VFieldDocument many;
  many.GetGraph()->SetKind(0);
  for (int i = 0; i < 10; ++i) many.GetGraph()->SetEquation(i, Expr("y1"));
  auto* eleventh = new VGraphEquation();
  eleventh->SetExpression(Expr("y2"));
  many.GetGraph()->systemList->SetAt(10, eleventh);
  std::unique_ptr<VFieldDocument> back = Read(Bytes(many));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetGraph()->CurrentList()->Count(), 10);
  EXPECT_EQ(back->GetRowCount(), 10);
  EXPECT_FALSE(back->CanAddRow());
}

TEST_F(FieldDocumentTest, AKindWordWithLowBitsKeepsTheCurrentListsKind) {
  VFieldDocument d;
  d.GetGraph()->AddIC(Num("0"), Num("1"), false);
  const std::string good = Bytes(d);
  const size_t kindWord = good.size() - 1 - (2 + 1 + 8 + 2 * 12 + 2 + 24) - 2;
  for (const uint16_t word : {uint16_t{0x0025}, uint16_t{0x0010}}) {
    std::string bytes = good;
    PutU16(bytes, kindWord, word);
    std::unique_ptr<VFieldDocument> back = Read(bytes);
    ASSERT_NE(back, nullptr);
    // 0x0025: the direction field's own kind, the condition stays; 0x0010
    // names kind 1 as such.
    EXPECT_EQ(back->GetGraph()->ConditionCount(), 1) << word;
  }
  std::string other = good;
  PutU16(other, kindWord, 0x0020);  // the phase plane's: the condition is not the field's
  EXPECT_EQ(Read(other)->GetGraph()->ConditionCount(), 0);
}

TEST_F(FieldDocumentTest, AVersion6DocumentReadsWhatItHolds) {
  qvtesting::MemoryWriteFile file;
  file.Open();
  QVFileSignature("DiffEqGraph", "Graph", 1, 0).Write(file);
  file.WriteU32(1);
  file.WriteU32(200);
  file.WriteU32(0);
  file.WriteU32(239);
  file.WriteU16(6);
  file.WriteU32(0);
  file.SetVersion(6);
  file.WriteU16(1);      // a direction field
  file.WriteByte(0);     // mark style
  file.WriteByte(1);     // unit vectors
  file.WriteU16(1);      // the current list: one equation
  file.WriteByte(1);
  Expr("x-y").Write(file);
  file.WriteByte(1);
  file.WriteU32(0);      // no function graphs
  for (const char* v : {"-1", "9", "-4", "4"}) file.WriteOBCD(Num(v));
  file.WriteU16(10);
  file.WriteU16(10);
  file.WriteU16(1);
  file.WriteU16(1 << 4);
  file.WriteU16(1);      // one condition: x, y, state, style
  file.WriteByte(1);
  file.WriteOBCD(Num("0"));
  file.WriteOBCD(Num("2"));
  file.WriteByte(1);
  file.WriteByte(4);
  std::unique_ptr<VFieldDocument> back = Read(file.Bytes());
  ASSERT_NE(back, nullptr);
  VFieldGraph& g = *back->GetGraph();
  EXPECT_EQ(g.GetKind(), 1);
  EXPECT_STREQ(g.CurrentList()->EquationAt(0)->Text().Text(), "x-y");
  EXPECT_EQ(g.fieldMarkStyle, 0);
  EXPECT_EQ(g.unitVectors, 1);
  EXPECT_EQ(g.fieldVisible, 1);
  EXPECT_TRUE(ObcdIsZero(g.savedViewScale[0]));
  EXPECT_TRUE(ObcdIsZero(g.savedViewScale[1]));
  EXPECT_EQ(g.fieldColumns, 10);
  ASSERT_EQ(g.ConditionCount(), 1);
  EXPECT_EQ(g.ConditionStyle(0), 4);
  // The range of the independent variable: the x axis's.
  EXPECT_EQ(Text(g.ConditionAt(0)->rangeLow), "-1E+0");
  EXPECT_EQ(Text(g.ConditionAt(0)->rangeHigh), "9E+0");
}

// A version-8 document whose axes both show y1: read as a current one is,
// the y axis moves on to y2, so that the form it writes reads back to the
// same document and the same bytes.
TEST_F(FieldDocumentTest, AVersion8DocumentWithTheSameVariableOnBothAxes) {
  qvtesting::MemoryWriteFile file;
  file.Open();
  QVFileSignature("DiffEqGraph", "Graph", 1, 0).Write(file);
  file.WriteU32(1);
  file.WriteU32(200);
  file.WriteU32(0);
  file.WriteU32(239);
  file.WriteU16(8);
  file.WriteU32(0);
  file.SetVersion(8);
  file.WriteU16(0);      // a system
  file.WriteByte(3);     // x axis: y1
  file.WriteByte(3);     // y axis: y1 too
  file.WriteByte(0);     // mark style
  file.WriteByte(0);     // unit vectors
  file.WriteU16(2);      // the current list: two equations
  for (const char* text : {"y2", "-y1"}) {
    file.WriteByte(1);
    Expr(text).Write(file);
    file.WriteByte(1);
  }
  file.WriteU32(0);      // no function graphs
  for (const char* v : {"-1", "9", "-4", "4"}) file.WriteOBCD(Num(v));
  file.WriteU16(10);
  file.WriteU16(10);
  file.WriteU16(1);
  file.WriteU16(0);
  file.WriteU16(0);      // no conditions
  std::unique_ptr<VFieldDocument> back = Read(file.Bytes());
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetGraph()->GetKind(), 0);
  EXPECT_EQ(back->GetGraph()->CurrentList()->XAxisVar(), 3);
  EXPECT_EQ(back->GetGraph()->CurrentList()->YAxisVar(false), 4);
  const std::string once = Bytes(*back);
  std::unique_ptr<VFieldDocument> again = Read(once);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Bytes(*again), once);
}

TEST_F(FieldDocumentTest, TheRowsOfTheEquationAndConditionViews) {
  auto* d = new VFieldDocument();
  QVDocumentRef keep(d);
  VFieldGraph& g = *d->GetGraph();
  g.SetKind(0);
  EXPECT_TRUE(d->SetRowField(Expr("y2"), 1, 0, false));
  EXPECT_TRUE(d->SetRowField(Expr("-y1"), 2, 0, false));
  EXPECT_FALSE(d->SetRowField(QVExpression(), 2, 0, true));
  EXPECT_TRUE(d->IsRowEmpty(2));
  EXPECT_FALSE(d->IsRowEmpty(1));
  EXPECT_FALSE(d->IsRowEmpty(0));
  std::unique_ptr<rows::QVEquationLineControl> row(d->CreateRowControl(PegRect::Make(0, 0, 300, 40), 1));
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->CheckBox(), nullptr);
  EXPECT_TRUE(row->IsChecked());
  EXPECT_EQ(d->CreateRowControl(PegRect::Make(0, 0, 300, 40), 0), nullptr);

  // Conditions: the system shows y1 and y2, so the heading row holds the
  // independent variable's start and range (the low end in every direction).
  g.SetEquation(1, Expr("-y1"));
  g.SetXAxisVar(3);
  g.SetYAxisVar(4);
  VFieldICDocument ics(d);
  EXPECT_EQ(ics.GetOwnerDocument(), d);
  ics.SetCurrentEditor(1);
  EXPECT_EQ(d->GetCurrentEditor(), 1);
  g.solutionDirection = 2;
  ics.StoreValue(0, 1, Num("-3"));
  EXPECT_EQ(Text(g.CurrentList()->rangeLow), "-3E+0");
  std::unique_ptr<rows::QVEquationLineControl> heading(ics.CreateRowControl(PegRect::Make(0, 0, 300, 40), 0));
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->FieldCount(), 2);
  EXPECT_EQ(heading->CheckBox(), nullptr);
  // A value typed into the row after the last makes a condition: field 0
  // is y1 when the axes lack the independent variable.
  EXPECT_TRUE(ics.SetRowField(Expr("4"), 1, 0, false));
  ASSERT_EQ(ics.GetRowCount(), 1);
  OBCD v;
  g.GetConditionValue(0, 1, v);
  EXPECT_EQ(Text(v), "4E+0");
  std::unique_ptr<rows::QVEquationLineControl> first(ics.CreateRowControl(PegRect::Make(0, 0, 300, 40), 1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->TitleText(), "Initial Condition 1");
  EXPECT_EQ(first->FieldCount(), 2);
  EXPECT_FALSE(ics.IsRowEmpty(1));
  EXPECT_TRUE(ics.DeleteRow(1, -1));
  EXPECT_EQ(ics.GetRowCount(), 0);
}

TEST_F(FieldDocumentTest, TheRowsOfTheGraphObjectView) {
  auto* d = new VFieldDocument();
  QVDocumentRef keep(d);
  GObListDocument objects(d);
  EXPECT_EQ(objects.GetOwnerDocument(), d);
  EXPECT_TRUE(objects.IsRowEmpty(1));
  objects.StoreText("x^2", 1, 0);
  ASSERT_EQ(objects.GetRowCount(), 1);
  EXPECT_FALSE(objects.IsRowEmpty(1));
  // A new row is not drawn until checked.
  EXPECT_EQ(d->GetGraph()->GraphObjectAt(0)->displayFlags & kGraphObjectDrawn, 0);
  objects.SetRowChecked(true, 1);
  EXPECT_NE(d->GetGraph()->GraphObjectAt(0)->displayFlags & kGraphObjectDrawn, 0);
  // As a polar graph the definition stays; the drawn bit follows the row.
  EXPECT_TRUE(objects.SetRowType(1, kFieldObjectPolar));
  EXPECT_EQ(objects.GetRowType(1), static_cast<int32_t>(kFieldObjectPolar));
  EXPECT_EQ(GetGraphObjectTexts(d->GetGraph()->GraphObjectAt(0))[0], "x^2");
  objects.SetRowStyle(1, 3);
  EXPECT_EQ(objects.GetRowStyle(1), 2);
  std::unique_ptr<rows::QVEquationLineControl> row(objects.CreateRowControl(PegRect::Make(0, 0, 300, 40), 1));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->TitleText(), "Polar 1");
  for (int32_t r = 2; r <= 10; ++r) objects.StoreText("x", r, 0);
  EXPECT_EQ(objects.GetRowCount(), 10);
  EXPECT_FALSE(objects.CanAddRow());
  objects.StoreText("x+1", 11, 0);
  EXPECT_EQ(objects.GetRowCount(), 10);
  EXPECT_TRUE(objects.DeleteRow(1, 0));
  EXPECT_EQ(objects.GetRowCount(), 9);
  EXPECT_EQ(objects.GetRowType(1), static_cast<int32_t>(kFieldObjectFunction));
}

}  // namespace
