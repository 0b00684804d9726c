// The differential calculus's main-memory variables: text items sized and
// kept as they are stored, numbers, integers and records read back with
// their fallbacks, the dependent variables deleted in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace diffcalc {
namespace {

// Each test starts from a newly initialised arena, so no variable carries over from one test to
// the next.
class DiffCalcVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    McsCreateFolder(kWorkFolder, nullptr);
  }
  // A missing item gives 0, which the deletion test uses as its proof that an item is gone.
  static uint32_t SizeOf(const char* folder, const char* name) {
    uint32_t size = 0;
    uint8_t type = 0;
    if (McsFindItem(folder, name, &type, nullptr, nullptr, &size) != kMcsOk) return 0;
    return size;
  }
  // The result of the search is dropped on purpose; a missing item leaves type at 0.
  static uint8_t TypeOf(const char* folder, const char* name) {
    uint8_t type = 0;
    McsFindItem(folder, name, &type, nullptr, nullptr, nullptr);
    return type;
  }
  // The error code is dropped, so a missing item and one of another type both come back as an
  // empty string. It looks in kSystemFolder only.
  static std::string Read(const char* name) {
    QVString text;
    ReadTextVariable(kSystemFolder, name, text);
    return text.Text();
  }
  // The tests compare whole numbers with memcmp, so the structure is cleared before the conversion
  // fills it.
  static OBCD Number(int16_t n) {
    OBCD x{};
    BcdFromInt16(n, &x);
    return x;
  }
};

TEST_F(DiffCalcVariables, TextItemsTakeTheTextAndItsNulRoundedDownToFourBytes) {
  // The expected size is the length plus one for the NUL, brought up to a multiple of four: "abc"
  // needs 4 and takes 4, "abcd" needs 5 and takes 8, and the empty text needs 1 and takes 4.
  struct Case {
    const char* text;
    uint32_t size;
  } cases[] = {{"abc", 4}, {"abcd", 8}, {"", 4}, {"x^2+1", 8}};
  for (const Case& c : cases) {
    // A shorter text would keep the existing item and its size. Without the deletion the empty
    // text would find the 8 bytes of "abcd" and fail the check for 4.
    McsDeleteItem(kSystemFolder, kFunctionVariable);
    EXPECT_EQ(StoreTextVariable(kSystemFolder, kFunctionVariable, QVString(c.text)), 0) << c.text;
    EXPECT_EQ(SizeOf(kSystemFolder, kFunctionVariable), c.size) << c.text;
    EXPECT_EQ(TypeOf(kSystemFolder, kFunctionVariable), kTextItemType) << c.text;
    EXPECT_EQ(Read(kFunctionVariable), c.text);
  }
}

TEST_F(DiffCalcVariables, AShorterTextKeepsTheItemAndALongerOneMakesItAnew) {
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kFunctionVariable, QVString("sin(x)+x^2")), 0);
  // Ten characters and the NUL make 11 bytes, so the item takes 12.
  EXPECT_EQ(SizeOf(kSystemFolder, kFunctionVariable), 12u);
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kFunctionVariable, QVString("x")), 0);
  EXPECT_EQ(SizeOf(kSystemFolder, kFunctionVariable), 12u);
  // The item still has 12 bytes, yet one character comes back: reading stops at the NUL, not at
  // the end of the item.
  EXPECT_EQ(Read(kFunctionVariable), "x");
  // A longer text makes the item anew; so does any text over an item that
  // is not a text (a number here), which would otherwise read back empty.
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kFunctionVariable, QVString("x^3+x^2+x+1+x^4")), 0);
  // Fifteen characters and the NUL fill 16 bytes exactly, more than the 12 the old item had.
  EXPECT_EQ(SizeOf(kSystemFolder, kFunctionVariable), 16u);
  EXPECT_EQ(Read(kFunctionVariable), "x^3+x^2+x+1+x^4");
  const OBCD one = Number(1);
  ASSERT_EQ(McsCreateNumberVariable(kSystemFolder, kPredictedVariable, &one), 0);
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kPredictedVariable, QVString("x^3+x^2+x+1+x^4")), 0);
  EXPECT_EQ(TypeOf(kSystemFolder, kPredictedVariable), kTextItemType);
  EXPECT_EQ(SizeOf(kSystemFolder, kPredictedVariable), 16u);
  EXPECT_EQ(Read(kPredictedVariable), "x^3+x^2+x+1+x^4");
}

TEST_F(DiffCalcVariables, ReadersTakeEmptyTextsFallbacksAndZerosForWhatIsMissingOrOfAnotherType) {
  // The output starts with a text so that a reader leaving it untouched on failure would be
  // noticed. The 99 in out below serves the same purpose.
  QVString text("left over");
  EXPECT_EQ(ReadTextVariable(kSystemFolder, kFunctionVariable, text), kMcsItemNotFound);
  EXPECT_STREQ(text.Text(), "");
  // A number under a text's name reads as an empty text.
  const OBCD seven = Number(7);
  ASSERT_EQ(McsCreateNumberVariable(kSystemFolder, kFunctionVariable, &seven), 0);
  EXPECT_EQ(Read(kFunctionVariable), "");
  // A text under a number's name gives the fallback; with store-back the
  // fallback becomes the variable.
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kPointDxVariable, QVString("abc")), 0);
  const OBCD fallback = Number(-3);
  OBCD out = Number(99);
  // The error is still reported although out receives the fallback, since nothing is stored back.
  EXPECT_NE(ReadNumberVariableOr(kSystemFolder, kPointDxVariable, out, fallback, false), 0);
  EXPECT_EQ(std::memcmp(&out, &fallback, sizeof out), 0);
  out = Number(99);
  // This variable does not exist yet. With store-back the call counts as a success, and the plain
  // read that follows proves that the item was made.
  EXPECT_EQ(ReadNumberVariableOr(kSystemFolder, kPointEyVariable, out, fallback, true), 0);
  OBCD stored{};
  EXPECT_EQ(ReadNumberVariable(kSystemFolder, kPointEyVariable, stored), 0);
  EXPECT_EQ(std::memcmp(&stored, &fallback, sizeof stored), 0);
  // Integers most significant byte first, and their fallback.
  ASSERT_EQ(StoreIntegerVariable(kSystemFolder, kTraceGraphsVariable, 0x01020304), 0);
  // The bytes are looked at directly, because reading through the matching function could not
  // reveal the byte order.
  uint8_t* data = nullptr;
  ASSERT_EQ(McsFindItem(kSystemFolder, kTraceGraphsVariable, nullptr, nullptr, &data, nullptr), 0);
  EXPECT_EQ(data[0], 1);
  EXPECT_EQ(data[3], 4);
  int32_t value = 0;
  EXPECT_EQ(ReadIntegerVariableOr(kSystemFolder, kTraceGraphsVariable, value, 5, false), 0);
  EXPECT_EQ(value, 0x01020304);
  // No item of this name is made in the test, so the fallback 5 replaces the value read before.
  EXPECT_NE(ReadIntegerVariableOr(kSystemFolder, "iadcnone", value, 5, false), 0);
  EXPECT_EQ(value, 5);
  // Records: zeros, then what the item holds.
  uint8_t record[kViewRecordSize];
  // The pattern makes sure that the zeros found at both ends were written by the reader.
  std::memset(record, 0xAB, sizeof record);
  EXPECT_EQ(ReadViewRecordVariable(kWorkFolder, kTraceViewVariable, record), kMcsItemNotFound);
  EXPECT_EQ(record[0], 0);
  EXPECT_EQ(record[kViewRecordSize - 1], 0);
  // Each byte holds its own position, so a shifted or shortened copy would not compare equal.
  for (uint32_t i = 0; i < kViewRecordSize; ++i) record[i] = static_cast<uint8_t>(i);
  ASSERT_EQ(StoreViewRecordVariable(kWorkFolder, kTraceViewVariable, record), 0);
  EXPECT_EQ(TypeOf(kWorkFolder, kTraceViewVariable), kViewRecordItemType);
  uint8_t back[kViewRecordSize] = {};
  EXPECT_EQ(ReadViewRecordVariable(kWorkFolder, kTraceViewVariable, back), 0);
  EXPECT_EQ(std::memcmp(back, record, sizeof back), 0);
}

TEST_F(DiffCalcVariables, TheDependentsOfTheFunctionAndTheTraceRangeAreDeleted) {
  const OBCD one = Number(1);
  // Plain numbers stand in for all of these, the slope table included; the deletion goes by folder
  // and name.
  for (const char* name : {kPointDxVariable, kPointExVariable, kSlopeXVariable, kSlopeYVariable, kSlopeTableVariable,
                           kTraceStartVariable, kTraceEndVariable, kTracePitchVariable})
    ASSERT_EQ(McsCreateNumberVariable(kSystemFolder, name, &one), 0) << name;
  // This one lies in the work folder and has to outlive DeleteFunctionDependents, as the check for
  // 12 bytes shows.
  ASSERT_EQ(McsCreateNumberVariable(kWorkFolder, kPointDyVariable, &one), 0);
  ASSERT_EQ(StoreTextVariable(kWorkFolder, kTraceFunctionVariable, QVString("x")), 0);
  DeleteFunctionDependents();
  for (const char* name : {kPointDxVariable, kPointExVariable, kSlopeXVariable, kSlopeYVariable, kSlopeTableVariable})
    EXPECT_EQ(SizeOf(kSystemFolder, name), 0u) << name;
  EXPECT_EQ(SizeOf(kWorkFolder, kPointDyVariable), 12u);
  // The trace range is not among the function's dependents and stays until DeleteTraceRange is
  // called.
  EXPECT_EQ(SizeOf(kSystemFolder, kTraceStartVariable), 12u);
  DeleteTraceRange();
  for (const char* name : {kTraceStartVariable, kTraceEndVariable, kTracePitchVariable})
    EXPECT_EQ(SizeOf(kSystemFolder, name), 0u) << name;
  // The function kept for the trace goes together with its range, although it lies in the other
  // folder.
  EXPECT_EQ(SizeOf(kWorkFolder, kTraceFunctionVariable), 0u);
}

TEST_F(DiffCalcVariables, MemoryShortagesAreShownAsInsufficientMemory) {
  // These eight codes all become message 4; any other code tested, 0 for success included, passes
  // through unchanged.
  for (int32_t code : {17, 19, 20, 80, 81, 82, 83, 95}) EXPECT_EQ(StoreErrorToMessageCode(code), 4) << code;
  for (int32_t code : {0, 48, 52, 240}) EXPECT_EQ(StoreErrorToMessageCode(code), code) << code;
}

}  // namespace
}  // namespace diffcalc
