// The stored state of the variable sliders: the 64-byte slider record kept
// as "SLD_GRA1".."SLD_GRA3" (graph owners), "SLD_GEO1".."SLD_GEO4"
// (Geometry) and "SLD_GRAS" (the dialogs' scratch record), the 12-byte
// window record "SLD_INFO", all in folder "system" with item type 78; the
// default ranges a new slider takes from its variable's value, the Geometry
// angle conversions and the values handed to the graph window's animation.
// The stored form keeps the numbers' exponent words and the colour
// big-endian; in memory they are in the order the number code reads.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct SliderRecord {
  char name[9] = {};          // calculator text of at most 8 bytes, NUL-terminated
  uint8_t reserved[3] = {};
  OBCD value{};
  OBCD minimum{};
  OBCD maximum{};
  OBCD step{};
  uint16_t colour = 0;        // RGB565 of the slider's band
  uint8_t reserved2[2] = {};
};
static_assert(sizeof(SliderRecord) == 64);

struct SliderInfoRecord {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  uint8_t shown = 0;          // 1 while a slider window exists
  uint8_t rest[3] = {};
};
static_assert(sizeof(SliderInfoRecord) == 12);

inline constexpr const char* kSliderFolder = "system";
inline constexpr uint8_t kSliderItemType = 78;
inline constexpr const char* kSliderInfoName = "SLD_INFO";
inline constexpr const char* kSliderScratchName = "SLD_GRAS";

// "SLD_GRA" + n (graph owners, n 1 to 3) or "SLD_GEO" + n (Geometry, n 1 to 4).
void SliderRecordName(bool geometry, int n, char out[9]);

// The five 16-bit words of a record turned between the stored order and
// memory's (both ways the same swap).
void SwapSliderRecordWords(uint8_t bytes[64]);

// A record whose minimum, maximum or step is not a finite number, or whose
// minimum is not below its maximum or whose step is not positive, is of no
// use to a slider.
bool IsUsableSliderRecord(const SliderRecord& record);

// 0, or 4 when the item is missing, shorter than 64 bytes or holds a record
// of no use (the buffer keeps what was read). Angle records come back in
// the Geometry angle unit.
uint32_t ReadSliderRecord(const char* itemName, SliderRecord& record);
// 0; 4 when an existing item cannot be overwritten; the calculator code of
// a failed creation.
uint32_t WriteSliderRecord(const char* itemName, const SliderRecord& record);
// 0, or 4 when missing or unreadable; a missing record reads as zeros.
uint32_t ReadSliderInfo(const char* itemName, SliderInfoRecord& info);
uint32_t WriteSliderInfo(const char* itemName, const SliderInfoRecord& info);
// "SLD_INFO" holds a window position (its left differs from its right).
inline bool HasSliderPosition(const SliderInfoRecord& info) { return info.left != info.right; }
// "SLD_INFO"'s shown flag is set: a slider window was open when it was
// last written.
bool SliderInfoShown();

// 1 to 3 when "SLD_GRAn" holds a record for the variable (copied out);
// else 0 and a new record by the default ranges of the variable's value in
// folder (null: no value, the record 1, -10, 10, 1). The colour and the
// reserved bytes keep what the buffer held.
int32_t MakeSliderRecordForVariable(SliderRecord& record, const char* variable, const char* folder);
// The default ranges of a value: false (and 1, -10, 10, 1) when the value
// is not a finite number.
bool DefaultSliderRanges(const OBCD& value, OBCD* minimum, OBCD* maximum, OBCD* step);

// The four Geometry slider kinds (angle, supplementary angle, length,
// radius): each one's caption and the range a missing record gives.
struct GeometrySliderDefault {
  const char* caption;
  int minimum, maximum, step;
};
extern const GeometrySliderDefault kGeometrySliderDefaults[4];
// A record of Geometry kind 0 to 3 with its default range and the minimum
// as its value; the angles' in the Geometry angle unit.
SliderRecord GeometryDefaultSliderRecord(int kind);

// Minimum, maximum and step of an angle record between degrees and the
// Geometry angle unit; to degrees also reduces each into 0..180.
void SliderAnglesFromDegrees(SliderRecord& record);
void SliderAnglesToDegrees(SliderRecord& record);
// x into 0 <= x < 180, or exactly 180 for an odd number of half turns.
void ReduceAngleDegrees(OBCD& x);
// 1 when x less its whole turns is exactly 180 (x then becomes 180).
uint32_t IsHalfTurnDegrees(OBCD& x);

// The inputs of the graph window's Modify animation for a slider: its name
// as element 0 of "Modify", its minimum, maximum and step as "GconWStart",
// "GconWEnd" and "GconWStep". 0 or the storage code.
int32_t WriteSliderAnimationValues(const SliderRecord& record);
