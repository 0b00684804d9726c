/*
 * Moves slider records between storage and memory and works out the ranges of new ones. Reading
 * copies the stored bytes, swaps the big-endian words, converts angles to the unit in use and then
 * checks the result; writing goes the opposite way on a copy. Angle records are stored in degrees,
 * so the conversion must happen at both ends. MakeSliderRecordForVariable looks for a stored
 * record first and otherwise builds one through DefaultSliderRanges. The helpers at the end reduce
 * angles and pass a slider's range to the graph animation.
 */
#include "plot/sliders/slider_records.h"

#include <cstring>

#include "plot/graphwindow/dynamic/graph_dynamic_stepping.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/calc_text.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

// One rule for choosing a default range. from and to bound the absolute value of the variable,
// while sign tests its sign separately. The rows are tried in order and the first that fits
// decides, so their order matters.
struct SliderDefaultRangeRow {
  int integer;  // 1 whole values only, 0 fractional only, -1 either
  const char* from;
  bool fromIncluded;
  const char* to;  // null: no upper bound
  bool toIncluded;
  int sign;  // 1 positive values, -1 negative, 0 either
  const char* minimum;
  const char* maximum;
  const char* step;
  bool decadeScaled;  // minimum, maximum and step times 10^(n-1)
};

#include "plot/sliders/generated/slider_default_ranges.inc"

// Offsets into the 64 bytes: the name and its reserve take 12, then come four 12-byte numbers at
// 12, 24, 36 and 48, each with its exponent word 10 bytes in. The last entry is the colour at 60.
// A change to SliderRecord's layout must be matched here.
constexpr int kWordOffsets[5] = {22, 34, 46, 58, 60};

OBCD Number(const char* text) {
  OBCD x{};
  BcdFromDecimalText(text, &x);
  return x;
}

bool IsFinite(const OBCD& x) { return BcdClassify(&x) == kBcdClassFinite; }

bool IsAngleRecordName(const char* name) {
  return std::strcmp(name, "SLD_GEO1") == 0 || std::strcmp(name, "SLD_GEO2") == 0;
}

// pi/2 rounded to the 15 digits the arithmetic keeps (further digits in
// the record's spare bytes would be dropped by the first product).
OBCD HalfPi() {
  OBCD x{};
  BcdSetHalfPi(&x);
  return x;
}

// Each of minimum, maximum and step times numerator / denominator (the
// product first, so that a whole number of degrees survives the turn).
void ScaleAngles(SliderRecord& record, const OBCD& numerator, const OBCD& denominator) {
  for (OBCD* field : {&record.minimum, &record.maximum, &record.step})
    *field = ObcdDivide(ObcdMultiply(*field, numerator), denominator);
}

void FixedDefault(OBCD* minimum, OBCD* maximum, OBCD* step) {
  *minimum = ObcdFromInt(-10);
  *maximum = ObcdFromInt(10);
  *step = ObcdFromInt(1);
}

}  // namespace

const GeometrySliderDefault kGeometrySliderDefaults[4] = {
    {"Angle", 30, 150, 30},
    {"SuppAngl", 30, 150, 30},
    {"Length", 1, 10, 1},
    {"Radius", 1, 5, 1},
};

SliderRecord GeometryDefaultSliderRecord(int kind) {
  // kind is used as an index unchecked and must be 0 to 3.
  const GeometrySliderDefault& d = kGeometrySliderDefaults[kind];
  SliderRecord record;
  record.value = ObcdFromInt(d.minimum);
  record.minimum = ObcdFromInt(d.minimum);
  record.maximum = ObcdFromInt(d.maximum);
  record.step = ObcdFromInt(d.step);
  // The first two kinds are the angles, whose table ranges are in degrees.
  if (kind < 2) SliderAnglesFromDegrees(record);
  return record;
}

void SliderRecordName(bool geometry, int n, char out[9]) {
  std::memcpy(out, geometry ? "SLD_GEO" : "SLD_GRA", 7);
  // One character is written for n, so it must be a single digit to give a proper item name.
  out[7] = static_cast<char>('0' + n);
  out[8] = 0;
}

void SwapSliderRecordWords(uint8_t bytes[64]) {
  for (int offset : kWordOffsets) {
    const uint8_t first = bytes[offset];
    bytes[offset] = bytes[offset + 1];
    bytes[offset + 1] = first;
  }
}

bool IsUsableSliderRecord(const SliderRecord& record) {
  // The finite tests come first, so the comparisons only ever see real numbers. Equal bounds and a
  // step of 0 are both refused.
  return IsFinite(record.minimum) && IsFinite(record.maximum) && IsFinite(record.step) &&
         ObcdLess(record.minimum, record.maximum) && ObcdGreater(record.step, 0);
}

uint32_t ReadSliderRecord(const char* itemName, SliderRecord& record) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(kSliderFolder, itemName, &type, nullptr, &data, &size) != 0 || data == nullptr ||
      size < sizeof(SliderRecord))
    return 4;
  uint8_t bytes[64];
  // The swap is done on a local copy, which leaves the found item's own bytes in their stored
  // order.
  std::memcpy(bytes, data, sizeof bytes);
  SwapSliderRecordWords(bytes);
  // The colour is stored high byte first; in memory it is a plain u16.
  SliderRecord read;
  std::memcpy(&read, bytes, sizeof read);
  // Stored as B5 9F, the colour stands as 9F B5 after the swap and is put together here as 0xB59F,
  // whatever the byte order of the machine.
  read.colour = static_cast<uint16_t>(bytes[61] << 8 | bytes[60]);
  // A stored name that fills all nine bytes would otherwise have no end.
  read.name[8] = 0;
  record = read;
  // Converted before the check, so the record is judged in the form the caller gets.
  if (IsAngleRecordName(itemName)) SliderAnglesFromDegrees(record);
  return IsUsableSliderRecord(record) ? 0 : 4;
}

uint32_t WriteSliderRecord(const char* itemName, const SliderRecord& record) {
  // The conversion to degrees also rounds and reduces the angles, so it works on a copy and the
  // caller's record stays in its own unit.
  SliderRecord copy = record;
  if (IsAngleRecordName(itemName)) SliderAnglesToDegrees(copy);
  uint8_t bytes[64];
  std::memcpy(bytes, &copy, sizeof bytes);
  bytes[60] = static_cast<uint8_t>(copy.colour & 0xFF);
  bytes[61] = static_cast<uint8_t>(copy.colour >> 8);
  SwapSliderRecordWords(bytes);
  // An existing item is overwritten in place; only a missing one is created with the slider item
  // type.
  if (McsFindItem(kSliderFolder, itemName, nullptr, nullptr, nullptr, nullptr) == 0)
    return McsWriteItemData(kSliderFolder, itemName, 0, sizeof bytes, bytes) == 0 ? 0 : 4;
  const int32_t code = McsStoreItem(kSliderFolder, itemName, kSliderItemType, sizeof bytes, bytes);
  return static_cast<uint32_t>(McsErrorToCalcError(code));
}

uint32_t ReadSliderInfo(const char* itemName, SliderInfoRecord& info) {
  info = SliderInfoRecord{};
  uint8_t bytes[12] = {};
  if (McsReadItemData(kSliderFolder, itemName, 0, sizeof bytes, bytes) != 0) return 4;
  // Two bytes, high one first, become a signed word: FF F6 gives 0xFFF6, which is -10. Window
  // positions can be negative.
  auto word = [&](int at) { return static_cast<int16_t>(bytes[at] << 8 | bytes[at + 1]); };
  info.left = word(0);
  info.top = word(2);
  info.right = word(4);
  info.bottom = word(6);
  info.shown = bytes[8];
  std::memcpy(info.rest, bytes + 9, 3);
  return 0;
}

bool SliderInfoShown() {
  SliderInfoRecord info;
  return ReadSliderInfo(kSliderInfoName, info) == 0 && info.shown != 0;
}

uint32_t WriteSliderInfo(const char* itemName, const SliderInfoRecord& info) {
  uint8_t bytes[12] = {};
  const int16_t words[4] = {info.left, info.top, info.right, info.bottom};
  for (int i = 0; i < 4; ++i) {
    // Made unsigned before the shift so that the sign does not spread: -10 is written as FF F6,
    // which ReadSliderInfo turns back into -10.
    bytes[2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(words[i]) >> 8);
    bytes[2 * i + 1] = static_cast<uint8_t>(words[i] & 0xFF);
  }
  bytes[8] = info.shown;
  std::memcpy(bytes + 9, info.rest, 3);
  if (McsFindItem(kSliderFolder, itemName, nullptr, nullptr, nullptr, nullptr) == 0)
    return McsWriteItemData(kSliderFolder, itemName, 0, sizeof bytes, bytes) == 0 ? 0 : 4;
  return McsStoreItem(kSliderFolder, itemName, kSliderItemType, sizeof bytes, bytes) == 0 ? 0 : 4;
}

bool DefaultSliderRanges(const OBCD& value, OBCD* minimum, OBCD* maximum, OBCD* step) {
  // Set first, so each early return below leaves a usable range behind.
  FixedDefault(minimum, maximum, step);
  if (!IsFinite(value)) return false;
  const OBCD a = ObcdAbs(value);
  OBCD fraction = a;
  if (BcdFracPart(&fraction) != 0) return false;
  const bool whole = ObcdIsZero(fraction);
  const int sign = ObcdIsZero(value) ? 0 : ObcdIsNegative(value) ? -1 : 1;
  for (const SliderDefaultRangeRow& row : kSliderDefaultRanges) {
    // A row value of -1 accepts both kinds; otherwise 1 wants a whole number and 0 one with a
    // fraction.
    if (row.integer >= 0 && (row.integer == 1) != whole) continue;
    if (row.sign != 0 && row.sign != sign) continue;
    const OBCD from = Number(row.from);
    // A bound that is included rejects only values beyond it; one that is not also rejects the
    // value equal to it.
    if (row.fromIncluded ? ObcdLess(a, from) : ObcdLessOrEqual(a, from)) continue;
    if (row.to != nullptr) {
      const OBCD to = Number(row.to);
      if (row.toIncluded ? ObcdGreater(a, to) : ObcdGreaterOrEqual(a, to)) continue;
    }
    OBCD factor = ObcdFromInt(1);
    if (row.decadeScaled) {
      // Scales the row to the size of the value. For 250 the logarithm is about 2.4, its whole
      // part 2, and the factor 10^(2-1) = 10, so a row's minimum, maximum and step are each taken
      // ten times.
      OBCD n = ObcdLog10(a);
      if (!IsFinite(n) || BcdIntPart(&n) != 0) return false;
      factor = ObcdPow(ObcdFromInt(10), ObcdMinus(n, ObcdFromInt(1)));
      if (!IsFinite(factor)) return false;
    }
    *minimum = ObcdMultiply(Number(row.minimum), factor);
    *maximum = ObcdMultiply(Number(row.maximum), factor);
    *step = ObcdMultiply(Number(row.step), factor);
    // The products are already in the caller's variables, so an overflow has to leave the loop and
    // let the fixed range replace them.
    if (!IsFinite(*minimum) || !IsFinite(*maximum) || !IsFinite(*step)) break;
    return true;
  }
  FixedDefault(minimum, maximum, step);
  return false;
}

int32_t MakeSliderRecordForVariable(SliderRecord& record, const char* variable, const char* folder) {
  for (int n = 1; n <= 3; ++n) {
    char item[9];
    SliderRecordName(false, n, item);
    SliderRecord stored;
    // An unusable stored record reads as 4 and is passed over, even if its name matches. A match
    // is copied whole, colour included.
    if (ReadSliderRecord(item, stored) == 0 && TextCompareN(stored.name, variable, 8) == 0) {
      record = stored;
      return n;
    }
  }
  // All nine bytes are cleared because strncpy adds no NUL after a name of exactly eight.
  std::memset(record.name, 0, sizeof record.name);
  std::strncpy(record.name, variable, 8);
  OBCD value{};
  // The tests run in this order: without a folder nothing is read, and the ranges are worked out
  // only from a value that was read.
  if (folder == nullptr || McsReadNumberVariable(folder, variable, &value) != 0 ||
      !DefaultSliderRanges(value, &record.minimum, &record.maximum, &record.step)) {
    record.value = ObcdFromInt(1);
    FixedDefault(&record.minimum, &record.maximum, &record.step);
    return 0;
  }
  record.value = value;
  return 0;
}

void SliderAnglesFromDegrees(SliderRecord& record) {
  const uint32_t unit = shell::GetGeometryAngleUnit();
  // 90 degrees are half pi or 100 grads, which gives the ratios: 45 degrees become 45 * 100 / 90 =
  // 50 grads. Degrees need no change.
  if (unit == kBcdRadians) ScaleAngles(record, HalfPi(), ObcdFromInt(90));
  else if (unit == kBcdGrads) ScaleAngles(record, ObcdFromInt(100), ObcdFromInt(90));
}

void SliderAnglesToDegrees(SliderRecord& record) {
  const uint32_t unit = shell::GetGeometryAngleUnit();
  if (unit == kBcdRadians) ScaleAngles(record, ObcdFromInt(90), HalfPi());
  else if (unit == kBcdGrads) ScaleAngles(record, ObcdFromInt(90), ObcdFromInt(100));
  for (OBCD* field : {&record.minimum, &record.maximum, &record.step}) {
    // The last digit of a converted angle is the conversion's rounding: pi
    // radians is 180 degrees, not 180.000000000001.
    if (unit != kBcdDegrees) ObcdRoundSignificant(*field, 13);
    // Reduced only after the rounding, because the half-turn test wants exactly 180: an unrounded
    // 180.000000000001 would come out as 0.000000000001.
    ReduceAngleDegrees(*field);
  }
}

uint32_t IsHalfTurnDegrees(OBCD& x) {
  // For 540 the whole turns are 1 and the rest is 180, so x becomes 180; 360 leaves a rest of 0
  // and stays as it is.
  OBCD turns = ObcdDivide(x, ObcdFromInt(360));
  if (BcdIntPart(&turns) != 0) return 0;
  const OBCD rest = ObcdMinus(x, ObcdMultiply(turns, ObcdFromInt(360)));
  if (!ObcdEqual(rest, 180)) return 0;
  x = ObcdFromInt(180);
  return 1;
}

void ReduceAngleDegrees(OBCD& x) {
  // Half turns are settled first, since the subtraction below would turn 180 into 0.
  if (!IsFinite(x) || IsHalfTurnDegrees(x) != 0) return;
  OBCD halves = ObcdDivide(x, ObcdFromInt(180));
  if (BcdIntPart(&halves) != 0) return;
  // 200 loses one half turn and becomes 20; -30 ends up negative without the last step, which
  // lifts it to 150.
  x = ObcdMinus(x, ObcdMultiply(halves, ObcdFromInt(180)));
  if (ObcdIsNegative(x)) x = ObcdPlus(x, ObcdFromInt(180));
}

int32_t WriteSliderAnimationValues(const SliderRecord& record) {
  char name[sizeof record.name + 1] = {};
  std::memcpy(name, record.name, sizeof record.name);
  // The list is made (with "a" and "b") when it does not exist yet.
  if (int32_t code = WriteDynamicGraphVariableName(0, name)) return code;
  shell::WriteSystemValue("\xE4\x26", record.minimum.b);
  shell::WriteSystemValue("\xE4\x27", record.maximum.b);
  shell::WriteSystemValue("\xE4\x28", record.step.b);
  return 0;
}
