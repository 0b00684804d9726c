// Reading the arguments of the data-mode commands.
#include "statistics/commands/data_mode_args.h"

#include "numbers/obcd.h"
#include "statistics/commands/app_services.h"
#include "statistics/commands/argument_readers.h"
#include "statistics/commands/command_frame.h"

namespace {

// Reads one position after the first. dataIndex and freqIndex count the
// list-mode data and frequency positions read so far.
uint16_t ReadPosition(const char** cursor, StatPos kind, uint32_t pos, uint8_t* flags, StatDataArgs* args,
                      int* dataIndex, int* freqIndex) {
  static uint8_t work[kProgWorkSize];
  ProgArgSlot slot;
  uint8_t type = 0;
  switch (kind) {
    case StatPos::kData: {
      // In list mode *dataIndex is already 1 when the second data list arrives, because
      // StatReadDataArgs has put the first into slot 0. In number mode slot 1 is only scratch
      // space for the reader.
      ProgNameBuffer* name = &args->names[args->listMode ? *dataIndex : 1];
      uint16_t code = StatReadNumberOrList(cursor, &slot, work, &type, flags, 1, name, 0);
      if (code != 0) return code;
      // A later data position has to agree with the mode set by the first one: a list followed by
      // a number, or a number followed by a list, gives 32.
      if ((type == kProgTypeList) != (args->listMode != 0)) return 32;
      if (args->listMode) {
        args->data[*dataIndex] = StatListRef{name->folder, name->name};
        ++*dataIndex;
      } else {
        args->num[pos] = slot.re;
      }
      return 0;
    }
    case StatPos::kSizeFreq: {
      int f = args->listMode ? *freqIndex : 0;
      // Frequency names follow the two data names, so the second sample's frequency list uses
      // names[3].
      ProgNameBuffer* name = &args->names[2 + f];
      StatListRef ref{};
      uint8_t isList = 0;
      uint16_t code = StatReadSizeOrFrequency(cursor, &slot, &ref, flags, &isList, args->listMode, name);
      if (code != 0) return code;
      if (args->listMode) {
        if (isList != 0) {
          args->freq[f] = ref;
          args->useFreq[f] = 1;
        }
        // The index advances even when the argument is no list. If the first frequency is not a
        // list and the second is, the second still lands in freq[1], beside data[1], and
        // useFreq[0] stays 0.
        ++*freqIndex;
      } else {
        args->num[pos] = slot.re;
      }
      return 0;
    }
    case StatPos::kNumber: {
      uint16_t code = StatReadNumberArgument(cursor, &slot, work, &type, flags);
      if (code == 0) args->num[pos] = slot.re;
      return code;
    }
    case StatPos::kPooled:
      args->pooledGiven = true;
      return StatReadOnOff(cursor, flags, &args->pooled);
  }
  // Each StatPos value returns inside the switch, so this is reached only by a value outside the
  // enumeration.
  return 2;
}

}  // namespace

uint16_t StatReadDataArgs(const char* cursor, const StatDataLayout& layout, uint32_t min, uint32_t max,
                          StatDataArgs* args) {
  uint16_t code = StatCheckArgumentCount(cursor, min, max, 8);
  if (code != 0) return code;
  if (layout.condition) {
    code = StatReadConditionArgument(&cursor, &args->condition, false);
    if (code != 0) return code;
    ProgSkipSeparator(&cursor);
  }
  static uint8_t work[kProgWorkSize];
  for (uint8_t i = 0; i < layout.leading; ++i) {
    ProgArgSlot slot;
    uint8_t type = 0, flags = 0;
    code = StatReadNumberArgument(&cursor, &slot, work, &type, &flags);
    if (code != 0) return code;
    // Data has to follow the leading numbers, so a leading number that is also the last argument
    // means too few arguments.
    if ((flags & kProgArgLast) != 0) return 45;
    args->lead[i] = slot.re;
    ProgSkipSeparator(&cursor);
  }
  // The first data position decides the mode.
  ProgArgSlot slot;
  uint8_t type = 0, flags = 0;
  code = StatReadNumberOrList(&cursor, &slot, work, &type, &flags, 1, &args->names[0], 0);
  if (code != 0) return code;
  args->listMode = type == kProgTypeList ? 1 : 0;
  int dataIndex = 0, freqIndex = 0;
  if (args->listMode) {
    args->data[0] = StatListRef{args->names[0].folder, args->names[0].name};
    dataIndex = 1;
  } else {
    args->num[0] = slot.re;
  }
  const StatPos* positions = args->listMode ? layout.lists : layout.numbers;
  uint32_t count = args->listMode ? layout.listCount : layout.numberCount;
  uint32_t pos = 0;
  // The flags come from the latest read, so the loop stops after the argument marked as last.
  // Position 0 is already read, hence the increment before each further read.
  while ((flags & kProgArgLast) == 0) {
    ProgSkipSeparator(&cursor);
    ++pos;
    // An argument too many for list mode that number mode would still have room for gives 2,
    // otherwise 8. With 5 number positions and 3 list positions, a fourth list-mode argument (pos
    // 3) gives 2.
    if (pos >= count) return args->listMode && pos < layout.numberCount ? 2 : 8;
    int freqBefore = freqIndex;
    code = ReadPosition(&cursor, positions[pos], pos, &flags, args, &dataIndex, &freqIndex);
    if (code != 0) return code;
    // A changed freqIndex shows that this position was a frequency. Its copy goes to work list 1
    // for one sample, or to 2 and 3 for two samples, where lists 0 and 1 belong to the data.
    if (args->listMode && freqIndex != freqBefore && args->useFreq[freqBefore] != 0) {
      code = StatKeepFrequencyCopy(&args->freq[freqBefore], StatWorkList(layout.samples == 1 ? 1 : 2 + freqBefore));
      if (code != 0) return code;
    }
  }
  uint32_t required = count;
  if (args->listMode) {
    // A trailing Pooled switch may be left off: with 7 positions ending in it, 6 are enough, and
    // pos + 1 is the number of positions read.
    required = layout.listRequired;
  } else if (positions[count - 1] == StatPos::kPooled) {
    required = count - 1;
  }
  if (pos + 1 < required) return 45;
  if (!args->listMode) return 0;
  // The lists, prepared into the work lists.
  for (int i = 0; i < layout.samples; ++i) {
    uint8_t converted = 0;
    code = PrepareStatList(args->data[i], StatWorkList(i), &converted);
    if (code != 0) return code;
    // Only a converted list is replaced by its work list; otherwise the reference keeps naming the
    // caller's list.
    if (converted != 0) args->data[i] = StatWorkList(i);
  }
  for (int i = 0; i < layout.samples; ++i) {
    if (args->useFreq[i] == 0) continue;
    // The work list index has to follow the same rule as the frequency copy above, or preparation
    // would use another sample's list.
    code = StatPrepareFrequencyList(&args->freq[i], StatWorkList(layout.samples == 1 ? 1 : 2 + i), 1);
    if (code != 0) return code;
  }
  return 0;
}
