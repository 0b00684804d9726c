// The stored form read back and the defences of its reader. The bytes of
// each family against Python's struct are checked through the probe
// (tools/qvprobe/tests/math_store_check.py).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/limit_angle_math_objects.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/two_d/nth_derivative_math_object.h"
#include "mathobjects/obcd_math_object.h"
#include "mathobjects/two_d/special_function_math_objects.h"
#include "mathobjects/two_d/transform_math_objects.h"
#include "mathobjects/tests/math_test_helpers.h"
#include "testing/memory_file_system.h"

namespace {

using mathtest::Linear;
using mathtest::MakeRun;

std::string Store(const LMORef& object, int32_t* error = nullptr) {
  qvtesting::MemoryWriteFile writer;
  WriteMathObject(object.Get(), writer);
  writer.Open();
  WriteMathObject(object.Get(), writer);
  if (error != nullptr) *error = writer.GetError();
  return writer.Bytes();
}

struct ReadBack {
  LMORef object;
  int32_t error = 0;
};

ReadBack Read(const std::string& bytes) {
  qvtesting::MemoryReadFile reader(bytes);
  ReadBack r;
  r.object = ReadMathObject(reader);
  r.error = reader.GetError();
  return r;
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string Bytes(const std::vector<int>& values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

const std::string kEmptyRun = Bytes({2, 1, 0, 0, 0, 0, 0});
const std::string kRunX = Bytes({2, 1, 0, 0, 0, 0, 1, 'x'});

LMORef Row(std::vector<LMORef> elements) { return LMORef(new VectoredCompoundLinearMathObject(std::move(elements))); }

LMORef Grid(int rows, int columns) {
  std::vector<LMORef> cells;
  for (int i = 0; i < rows * columns; ++i) cells.push_back(MakeRun(std::to_string(i + 1).c_str()));
  return LMORef(new SMathInputArray(cells, static_cast<uint16_t>(rows), static_cast<uint16_t>(columns)));
}

class StoredFormTest : public mathtest::MathObjectTest {};

TEST_F(StoredFormTest, EveryFamilyWritesReadsAndWritesTheSameBytes) {
  OBCD half{};
  half.b[0] = 0x05;  // a finite value whose 12 bytes must survive unchanged
  half.b[10] = 0x12;
  half.b[11] = 0x34;
  const LMORef trees[] = {
      MakeRun("x"),
      MakeRun("y", true),
      LMORef(new OBCDMathObject(QVString("0.5"), half)),
      Row({MakeRun("a"), LMORef(new SquareRootMathObject(MakeRun("b"))), MakeRun("c")}),
      LMORef(new DivideMathObject(MakeRun("1"), LMORef(new PowerMathObject(MakeRun("2"))))),
      LMORef(new RootMathObject(MakeRun("8"), MakeRun("3"))),
      LMORef(new LogMathObject(MakeRun("x"), MakeRun("2"))),
      LMORef(new DerivativeMathObject(MakeRun("x^2"), MakeRun("x"))),
      LMORef(new AbsMathObject(LMORef(new ParenthesesMathObject(MakeRun("-1"))))),
      LMORef(new ListMathObject(Row({MakeRun("1"), MakeRun(","), MakeRun("2")}))),
      LMORef(new MatrixMathObject(Grid(2, 3))),
      LMORef(new PieceWiseMathObject(Grid(2, 2))),
      LMORef(new SimEqMathObject(Grid(2, 1), MakeRun("x,y"))),
      LMORef(new SumMathObject(MakeRun("k"), MakeRun("k"), MakeRun("1"), MakeRun("n"))),
      LMORef(new ProductMathObject(MakeRun("k"), MakeRun("k"), MakeRun("1"), MakeRun("n"))),
      LMORef(new IntegralMathObject(MakeRun("t"), MakeRun("0"), MakeRun("1"), MakeRun("t"))),
      LMORef(new LimitMathObject(MakeRun("f"), MakeRun("x"), MakeRun("0+"))),
      LMORef(new DMSMathObject(MakeRun("30"), MakeRun("15"), MakeRun(""))),
      LMORef(new HeavisideMathObject(MakeRun("t"))),
      LMORef(new NthDerivativeMathObject(MakeRun("f"), MakeRun("x"), MakeRun("3"))),
      LMORef(new InvLaplaceMathObject(MakeRun("F"), MakeRun("s"), MakeRun("t"))),
      LMORef(new DeltaDerivMathObject(MakeRun("t"), MakeRun("2"))),
  };
  for (const LMORef& tree : trees) {
    const std::string first = Store(tree);
    ReadBack r = Read(first);
    ASSERT_EQ(r.error, 0) << Linear(tree);
    ASSERT_TRUE(r.object.IsSet());
    EXPECT_EQ(r.object->GetKind(), tree->GetKind());
    EXPECT_EQ(Linear(r.object), Linear(tree));
    EXPECT_EQ(Hex(Store(r.object)), Hex(first)) << Linear(tree);
  }
  ReadBack number = Read(Store(trees[2]));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(static_cast<OBCDMathObject*>(number.object.Get())->Value.b), 12),
            std::string(reinterpret_cast<const char*>(half.b), 12));
  EXPECT_EQ(mathtest::AsRun(Read(Store(trees[1])).object)->UseFont26, 1);
}

TEST_F(StoredFormTest, RowsAreBalancedPairsAndShortRowsShrinkOnReading) {
  LMORef three = Row({MakeRun("a"), LMORef(new AbsMathObject(MakeRun("b"))), MakeRun("c")});
  const std::string a = Bytes({2, 1, 0, 0, 0, 0, 1, 'a'});
  const std::string b = Bytes({7, 2, 1, 0, 0, 0, 0, 1, 'b'});
  const std::string c = Bytes({2, 1, 0, 0, 0, 0, 1, 'c'});
  EXPECT_EQ(Hex(Store(three)), Hex("\x01" + a + "\x01" + b + c));
  ReadBack back = Read(Store(three));
  ASSERT_EQ(back.object->GetKind(), kLmoKindRow);
  EXPECT_EQ(mathtest::AsRow(back.object)->Count(), 3);

  EXPECT_EQ(Hex(Store(Row({}))), Hex("\x01" + kEmptyRun + kEmptyRun));
  ReadBack empty = Read(Store(Row({})));
  EXPECT_EQ(empty.object->GetKind(), kLmoKindString);
  EXPECT_EQ(empty.object->Length, 0);
  EXPECT_EQ(Hex(Store(Row({MakeRun("x")}))), Hex("\x01" + kEmptyRun + kRunX));
  EXPECT_EQ(Linear(Read("\x01" + kRunX + kEmptyRun).object), "x");  // an empty right part goes as well
  // The older multi-line kind puts its separator after the left part.
  ReadBack older = Read(Bytes({24, ' '}) + kRunX + kRunX);
  EXPECT_EQ(older.error, 0);
  EXPECT_EQ(Linear(older.object), "x x");
}

TEST_F(StoredFormTest, UnknownKindsAndDamagedData) {
  ReadBack unknown = Read(Bytes({22}));
  EXPECT_EQ(unknown.error, kMathStoreUnknownKind);
  ASSERT_TRUE(unknown.object.IsSet());
  EXPECT_EQ(unknown.object->GetKind(), kLmoKindString);
  EXPECT_EQ(unknown.object->Length, 0);
  // Nested, the failed stream makes the whole object null (95).
  ReadBack nested = Read(Bytes({3, 22}) + kRunX);
  EXPECT_FALSE(nested.object.IsSet());
  EXPECT_EQ(nested.error, kMathStoreDamaged);
  // Cut short, and a grid without its cells.
  EXPECT_EQ(Read(kRunX.substr(0, 5)).error, kMathStoreDamaged);
  EXPECT_FALSE(Read(Bytes({3}) + kRunX).object.IsSet());
  EXPECT_EQ(Read(Bytes({16, 0, 1, 0, 2}) + kRunX).error, kMathStoreDamaged);
}

TEST_F(StoredFormTest, RegressionsOfTheReaderBounds) {
  // 2,000 nested parentheses: the depth bound stops the reader.
  std::string deep(2000, '\x06');
  deep += kRunX;
  ReadBack d = Read(deep);
  EXPECT_FALSE(d.object.IsSet());
  EXPECT_EQ(d.error, kMathStoreDamaged);
  // 1,000 still read.
  ReadBack fine = Read(std::string(1000, '\x06') + kRunX);
  EXPECT_EQ(fine.error, 0);
  // Grids of no rows, negative sizes and more cells than the data holds.
  const std::vector<std::vector<int>> grids = {
      {16, 0, 0, 0, 5}, {16, 0, 5, 0, 0}, {16, 0xFF, 0xFF, 0, 1}, {16, 0x75, 0x30, 0x75, 0x30}, {17, 0x75, 0x30, 0, 2}};
  for (const auto& g : grids) {
    ReadBack r = Read(Bytes(g) + kRunX + kRunX);
    EXPECT_FALSE(r.object.IsSet());
    EXPECT_EQ(r.error, kMathStoreDamaged);
  }
  // Past the bound on cells a grid is refused though its data is all there;
  // one at the bound reads.
  std::string cells;
  for (int i = 0; i < 2 * 15361; ++i) cells += kEmptyRun;
  ReadBack over = Read(Bytes({16, 0, 2, 0x3C, 0x01}) + cells);
  EXPECT_FALSE(over.object.IsSet());
  EXPECT_EQ(over.error, kMathStoreDamaged);
  ReadBack bound = Read(Bytes({16, 0, 2, 0x3C, 0x00}) + cells);
  EXPECT_EQ(bound.error, 0);
  ASSERT_TRUE(bound.object.IsSet());
  EXPECT_EQ(static_cast<uint64_t>(bound.object->Length), 15360u);
  // A kind-17 grid reads as a grid.
  ReadBack block = Read(Bytes({17, 0, 1, 0, 2}) + kRunX + kRunX);
  ASSERT_TRUE(block.object.IsSet());
  EXPECT_EQ(block.object->GetKind(), kLmoKindGrid);
}

// A matrix, piecewise form or system of equations directly holding another
// of them is refused (95); one inside a grid's cell is an ordinary tree.
TEST_F(StoredFormTest, BracketedGridsDirectlyInsideEachOtherAreRefused) {
  const std::string grid = Bytes({16, 0, 1, 0, 1}) + kRunX;
  const std::string variables = kRunX;
  const std::vector<std::string> holders = {Bytes({18}), Bytes({36}), Bytes({20})};
  const std::vector<std::string> held = {Bytes({18}) + grid, Bytes({36}) + grid, Bytes({20}) + grid + variables};
  for (size_t h = 0; h < holders.size(); ++h)
    for (size_t k = 0; k < held.size(); ++k) {
      const std::string tail = holders[h][0] == 20 ? variables : "";
      ReadBack r = Read(holders[h] + held[k] + tail);
      EXPECT_FALSE(r.object.IsSet()) << h << " " << k;
      EXPECT_EQ(r.error, kMathStoreDamaged) << h << " " << k;
    }
  // The bytes of a damaged clipboard: a row of an empty piecewise form and a
  // piecewise form holding a piecewise form.
  ReadBack clip = Read(Bytes({0x01, 0x24, 0x02, 0x2a, 0x01, 0, 0, 0, 0, 0x24, 0x24, 0x10, 0, 1, 0, 1, 0x02, 0x27, 0x01, 0,
                              0, 0, 0}));
  EXPECT_FALSE(clip.object.IsSet());
  EXPECT_EQ(clip.error, kMathStoreDamaged);
  // A matrix in a cell of a matrix, and a matrix in parentheses, still read.
  EXPECT_EQ(Read(Bytes({18, 16, 0, 1, 0, 1, 18}) + grid).error, 0);
  EXPECT_EQ(Read(Bytes({6, 18}) + grid).error, 0);
}

// Made in code, the same trees draw and write their text as their outer
// kind with a child that is not a grid.
TEST_F(StoredFormTest, ABracketedGridOverAnotherDrawsWithoutTakingItForTheGrid) {
  const LMORef trees[] = {
      LMORef(new PieceWiseMathObject(LMORef(new PieceWiseMathObject(Grid(1, 1))))),
      LMORef(new PieceWiseMathObject(LMORef(new MatrixMathObject(Grid(2, 2))))),
      LMORef(new MatrixMathObject(LMORef(new MatrixMathObject(Grid(1, 2))))),
      LMORef(new SimEqMathObject(LMORef(new MatrixMathObject(Grid(2, 1))), MakeRun("x"))),
  };
  for (const LMORef& tree : trees) {
    Place(tree, 10, 10);
    tree->Draw(canvas_, 0);
    EXPECT_FALSE(Linear(tree).empty());
  }
  EXPECT_EQ(Linear(trees[3]), "solve({[[1],[2]]},{x})");
}

TEST_F(StoredFormTest, ABlockOfAGridIsStoredAsTheGridOfItsCells) {
  LMORef grid = Grid(3, 3);
  LMORef block(new MathInputSubarray(grid, 1, 1, 2, 2));
  const std::string bytes = Store(block);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), kLmoKindGrid);
  ReadBack r = Read(bytes);
  ASSERT_TRUE(r.object.IsSet());
  EXPECT_EQ(r.object->GetKind(), kLmoKindGrid);
  EXPECT_EQ(Linear(r.object), Linear(block));
  EXPECT_EQ(Hex(Store(r.object)), Hex(bytes));
}

// Stored bytes from any source: what the reader takes, saved, read again and
// saved again, gives the same bytes both times.
TEST_F(StoredFormTest, WhatIsReadSavesTheSameBytesTwice) {
  const std::string tabbed("\x18\x09\x02\x01\0\0\0\0\x03\x0a\x03\x12\x02\x01\0\0\0\0\x09\x1b\xff\x18\x1e\x1e\x1f\x16"
                           "\x0b\x08",
                           28);
  const std::vector<std::string> stored = {
      Bytes({24, ' '}) + kRunX + kRunX,
      // A multi-line row of two runs with control characters, joined by a tab.
      tabbed,
      Bytes({24, '\t', 6}) + kRunX + kRunX,
      Bytes({1}) + Bytes({2, 1, 0, 0, 0, 0, 3, 'a', '\t', 'b'}) + kRunX,
  };
  for (size_t i = 0; i < stored.size(); ++i) {
    ReadBack first = Read(stored[i]);
    ASSERT_EQ(first.error, 0) << i;
    ASSERT_TRUE(first.object.IsSet()) << i;
    const std::string saved = Store(first.object);
    ReadBack second = Read(saved);
    ASSERT_EQ(second.error, 0) << i;
    EXPECT_EQ(Hex(Store(second.object)), Hex(saved)) << i;
  }
  EXPECT_EQ(Linear(Read(tabbed).object).substr(0, 4), "\n\x03\x12 ");
}

}  // namespace
