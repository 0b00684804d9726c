// The slider records: the default ranges of a new slider, the records found
// by variable, the Geometry angle records in degrees, the stored byte order
// and "SLD_INFO".
#include "plot/sliders/slider_records.h"

#include <cstring>

#include "numbers/obcd_values.h"
#include "plot/sliders/tests/slider_fixture.h"

namespace {

class SliderRecordsTest : public SliderFixture {};

struct RangeCase {
  const char* value;
  const char* minimum;
  const char* maximum;
  const char* step;
};

// In each case the step is one twentieth of the range: 3.7 gets 0 to 10 and step 0.5, -2500 gets
// -10000 to 0 and step 500. The cases also pin the edges: 20 still fits 0 to 20, while 20.5 moves
// on to 0 to 100, and 100 already takes 0 to 1000.
TEST_F(SliderRecordsTest, NewRecordTakesRangesFromTheValue) {
  const RangeCase cases[] = {
      {"0", "-1E+1", "1E+1", "1E+0"},        {"3.7", "0E+0", "1E+1", "5E-1"},
      {"-0.25", "-1E+0", "1E+0", "1E-1"},    {"20", "0E+0", "2E+1", "1E+0"},
      {"20.5", "0E+0", "1E+2", "5E+0"},      {"100", "0E+0", "1E+3", "5E+1"},
      {"150", "0E+0", "1E+3", "5E+1"},       {"-2500", "-1E+4", "0E+0", "5E+2"},
      {"-15", "-2E+1", "0E+0", "1E+0"},      {"-12.5", "-2E+1", "-1E+1", "5E-1"},
  };
  for (const RangeCase& c : cases) {
    StoreNumber("a", c.value);
    SliderRecord record;
    // The answer 0 says that no stored slider record was used; a match in a slot answers that
    // slot's number instead.
    EXPECT_EQ(MakeSliderRecordForVariable(record, "a", folder_), 0) << c.value;
    EXPECT_STREQ(record.name, "a");
    EXPECT_EQ(T(record.value), T(qvtest::Num(c.value))) << c.value;
    EXPECT_EQ(T(record.minimum), c.minimum) << c.value;
    EXPECT_EQ(T(record.maximum), c.maximum) << c.value;
    EXPECT_EQ(T(record.step), c.step) << c.value;
  }
}

// A name that does not exist and a name that holds a list must end in the same record, with or
// without a folder. The value 1 tells this record from the one for a variable holding 0, which has
// the same range and step.
TEST_F(SliderRecordsTest, MissingOrNonNumberVariableGetsTheFixedRecord) {
  const OBCD list[2] = {qvtest::Num("1"), qvtest::Num("2")};
  ASSERT_EQ(McsCreateList(folder_, "l", 12, 2, 1), 0);
  ASSERT_EQ(McsWriteListElement(folder_, "l", 12, 0, 1, &list[0]), 0);
  for (const char* folder : {static_cast<const char*>(folder_), static_cast<const char*>(nullptr)}) {
    for (const char* name : {"nothere", "l"}) {
      SliderRecord record;
      EXPECT_EQ(MakeSliderRecordForVariable(record, name, folder), 0);
      EXPECT_EQ(T(record.value), "1E+0");
      EXPECT_EQ(T(record.minimum), "-1E+1");
      EXPECT_EQ(T(record.maximum), "1E+1");
      EXPECT_EQ(T(record.step), "1E+0");
    }
  }
}

// The stored record wins over the variable: its value 4 comes back although k holds 3.7, and the
// answer 2 is the slot of "SLD_GRA2". A name that no record carries answers 0.
TEST_F(SliderRecordsTest, StoredRecordOfTheVariableIsFoundByItsSlot) {
  ASSERT_EQ(WriteSliderRecord("SLD_GRA2", Record("k", "4", "0", "8", "2")), 0u);
  StoreNumber("k", "3.7");
  SliderRecord record;
  EXPECT_EQ(MakeSliderRecordForVariable(record, "k", folder_), 2);
  EXPECT_EQ(T(record.value), "4E+0");
  EXPECT_EQ(T(record.maximum), "8E+0");
  EXPECT_EQ(MakeSliderRecordForVariable(record, "q", folder_), 0);
}

// Each of the three records breaks one rule: minimum above maximum, a step of zero, an undefined
// bound. Writing them succeeds; it is the reading that refuses them with 4. The maximum of 10 then
// proves that the range was made afresh from 3.7, since the stored records hold 0, 8 or undefined
// there.
TEST_F(SliderRecordsTest, RecordsOfNoUseCountAsMissing) {
  SliderRecord backwards = Record("k", "4", "8", "0", "2");
  SliderRecord flat = Record("k", "4", "0", "8", "0");
  SliderRecord undefined = Record("k", "4", "0", "8", "2");
  BcdSetUndefined(&undefined.maximum);
  for (const SliderRecord& bad : {backwards, flat, undefined}) {
    ASSERT_EQ(WriteSliderRecord("SLD_GRA1", bad), 0u);
    SliderRecord read;
    EXPECT_EQ(ReadSliderRecord("SLD_GRA1", read), 4u);
    StoreNumber("k", "3.7");
    SliderRecord made;
    EXPECT_EQ(MakeSliderRecordForVariable(made, "k", folder_), 0);
    EXPECT_EQ(T(made.maximum), "1E+1");
  }
  // A record that was not written gives the same answer 4 as one that cannot be used.
  SliderRecord read;
  EXPECT_EQ(ReadSliderRecord("SLD_GRA3", read), 4u);
}

TEST_F(SliderRecordsTest, StoredWordsAreBigEndianAndReadBack) {
  SliderRecord record = Record("b", "1.5", "-20", "300", "0.25");
  // The two bytes of this colour differ, so a missing swap would show in the stored bytes.
  record.colour = 0xB59F;
  ASSERT_EQ(WriteSliderRecord("SLD_GRA1", record), 0u);
  uint8_t type = 0, *data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("system", "SLD_GRA1", &type, nullptr, &data, &size), 0);
  EXPECT_EQ(type, 78);
  ASSERT_EQ(size, 64u);
  const OBCD* fields[4] = {&record.value, &record.minimum, &record.maximum, &record.step};
  // The four numbers take 12 bytes each from offset 12 on, and each offset here is that of a
  // number's last word: 12 + 10 = 22, then 12 more each time. Byte 11 comes before byte 10 because
  // the word is stored high byte first.
  const int offsets[4] = {22, 34, 46, 58};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(data[offsets[i]], fields[i]->b[11]) << offsets[i];
    EXPECT_EQ(data[offsets[i] + 1], fields[i]->b[10]) << offsets[i];
  }
  EXPECT_EQ(data[60], 0xB5);
  EXPECT_EQ(data[61], 0x9F);
  // The name is text and not words, so its bytes keep their order.
  EXPECT_EQ(std::memcmp(data, "b\0\0\0\0\0\0\0\0", 9), 0);
  SliderRecord read;
  ASSERT_EQ(ReadSliderRecord("SLD_GRA1", read), 0u);
  EXPECT_EQ(std::memcmp(&read, &record, sizeof read), 0);
}

// The same stored record is read under two angle units: the maximum, written as pi in radians,
// reads as 180 in degrees and as pi again in radians.
TEST_F(SliderRecordsTest, AngleRecordsAreKeptInDegrees) {
  shell::SetSetupFlag(38, 1 << 5);  // radians
  ASSERT_EQ(shell::GetGeometryAngleUnit(), 1u);
  OBCD pi{};
  BcdSetPi(&pi);
  SliderRecord record = Record("Angle", "1", "0", "1", "0.5");
  record.maximum = pi;
  ASSERT_EQ(WriteSliderRecord("SLD_GEO1", record), 0u);
  shell::SetSetupFlag(38, 2 << 5);  // degrees
  SliderRecord degrees;
  ASSERT_EQ(ReadSliderRecord("SLD_GEO1", degrees), 0u);
  EXPECT_EQ(T(degrees.maximum), "1.8E+2");
  shell::SetSetupFlag(38, 1 << 5);
  SliderRecord radians;
  ASSERT_EQ(ReadSliderRecord("SLD_GEO1", radians), 0u);
  EXPECT_EQ(T(radians.maximum), T(pi));
  const OBCD difference = ObcdAbs(ObcdMinus(radians.maximum, qvtest::Num("3.14159265358979324")));
  EXPECT_TRUE(ObcdLessOrEqual(difference, qvtest::Num("1E-14"))) << T(radians.maximum);
  EXPECT_EQ(T(radians.value), "1E+0");  // the value is never converted
}

// The result lies from 0 to 180, both ends included: 200 gives 20, -30 gives 150 and 725 gives 5.
// The ends are not symmetric: 180 and 540 give 180, but 360 and -180 give 0.
TEST_F(SliderRecordsTest, AnglesReduceIntoAHalfTurn) {
  const std::pair<const char*, const char*> cases[] = {{"360", "0E+0"},   {"540", "1.8E+2"}, {"200", "2E+1"},
                                                       {"-30", "1.5E+2"}, {"180", "1.8E+2"}, {"90", "9E+1"},
                                                       {"-180", "0E+0"},  {"725", "5E+0"}};
  for (const auto& [in, out] : cases) {
    OBCD x = qvtest::Num(in);
    ReduceAngleDegrees(x);
    EXPECT_EQ(T(x), out) << in;
  }
  shell::SetSetupFlag(38, 2 << 5);
  ASSERT_EQ(WriteSliderRecord("SLD_GEO2", Record("S", "30", "540", "720", "360")), 0u);
  uint8_t bytes[64];
  // The raw bytes are fetched and swapped back by hand because ReadSliderRecord refuses this
  // record: 540 to 720 has become 180 to 0, and the step of 360 has become 0.
  ASSERT_EQ(McsReadItemData("system", "SLD_GEO2", 0, 64, bytes), 0);
  SwapSliderRecordWords(bytes);
  SliderRecord stored;
  std::memcpy(&stored, bytes, sizeof stored);
  EXPECT_EQ(T(stored.minimum), "1.8E+2");
  EXPECT_EQ(T(stored.maximum), "0E+0");
  EXPECT_EQ(T(stored.step), "0E+0");
  SliderRecord read;
  EXPECT_EQ(ReadSliderRecord("SLD_GEO2", read), 4u);  // reduced to no range
}

// The corners are stored as signed 16-bit words, high byte first: 153 is 00 99 and -2 is FF FE.
// The shown mark is a single byte followed by three zeros. A rectangle without width counts as no
// position, and so does the record left by a failed read.
TEST_F(SliderRecordsTest, InfoRecordKeepsTheWindowRectangle) {
  SliderInfoRecord info;
  EXPECT_EQ(ReadSliderInfo(kSliderInfoName, info), 4u);
  EXPECT_FALSE(HasSliderPosition(info));
  info.left = 153;
  info.top = -2;
  info.right = 319;
  info.bottom = 96;
  info.shown = 1;
  ASSERT_EQ(WriteSliderInfo(kSliderInfoName, info), 0u);
  uint8_t bytes[12];
  ASSERT_EQ(McsReadItemData("system", kSliderInfoName, 0, 12, bytes), 0);
  const uint8_t expected[12] = {0x00, 0x99, 0xFF, 0xFE, 0x01, 0x3F, 0x00, 0x60, 0x01, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bytes, expected, 12), 0);
  SliderInfoRecord read;
  ASSERT_EQ(ReadSliderInfo(kSliderInfoName, read), 0u);
  EXPECT_EQ(read.top, -2);
  EXPECT_TRUE(HasSliderPosition(read));
  read.right = read.left;
  EXPECT_FALSE(HasSliderPosition(read));
}

TEST_F(SliderRecordsTest, AnimationValuesGoToModifyAndTheGconVariables) {
  // The list gets its one string element first; the slider's name is then expected in element 0.
  ASSERT_EQ(McsCreateList("system", "Modify", 12, 1, kElementString), 0);
  ASSERT_EQ(WriteSliderAnimationValues(Record("amp", "2", "-5", "5", "0.5")), 0);
  uint8_t name[12] = {};
  ASSERT_EQ(McsReadListElement("system", "Modify", 12, 0, nullptr, name), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(name), "amp");
  OBCD start{}, end{}, step{};
  // The three variables take minimum, maximum and step in this order; the slider's current value,
  // 2, is in none of them.
  shell::ReadSystemValue("\xE4\x26", start.b);
  shell::ReadSystemValue("\xE4\x27", end.b);
  shell::ReadSystemValue("\xE4\x28", step.b);
  EXPECT_EQ(T(start), "-5E+0");
  EXPECT_EQ(T(end), "5E+0");
  EXPECT_EQ(T(step), "5E-1");
}

}  // namespace
