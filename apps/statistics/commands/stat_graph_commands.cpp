// StatGraph, StatGraphSel and DrawStat: the statistics graph setups of
// "STATSYS" written from a program, and the graphs drawn.
#include <cstring>

#include "apps/statistics/commands/stat_app_commands.h"
#include "apps/statistics/commands/stat_graph_keywords.h"
#include "apps/statistics/commands/stat_program_readers.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/sketch/stat_graph_draw.h"
#include "statistics/app/stat_records.h"
#include "statistics/commands/command_frame.h"

namespace {

// The argument text (at most 15 bytes), flags as the scanner reports them.
uint16_t ReadText(const char** cursor, char* text, uint32_t* length, uint8_t* flags) {
  // This is a peek: the cursor is saved here and put back at the end, so the caller can read the
  // same argument again with the proper reader. The answer is 0 even when the read fails; a
  // failure shows only as length 0. The caller's text must have room for 16 bytes.
  const char* start = *cursor;
  uint16_t code = ProgReadRawArgument(cursor, text, 16, length, flags);
  // A longer text is no keyword; it is read again by the reader it reaches.
  if (code != 0) *length = 0;
  *cursor = start;
  return 0;
}

// Null means the text is no graph type. Otherwise the pointer refers into the keyword table
// itself, which is why the loop goes by reference.
const StatGraphKeyword* FindType(const char* text, uint32_t length) {
  for (const StatGraphKeyword& keyword : kStatGraphTypes)
    if (StatArgumentIsToken(text, length, keyword.token)) return &keyword;
  return nullptr;
}

// True for a keyword no list argument can be: a graph type, a mark, On, Off.
bool IsKeywordArgument(const char* text, uint32_t length) {
  if (FindType(text, length) != nullptr) return true;
  for (const StatGraphKeyword& keyword : kStatGraphMarks)
    if (StatArgumentIsToken(text, length, keyword.token)) return true;
  return StatArgumentIsToken(text, length, kTokenOn) || StatArgumentIsToken(text, length, kTokenOff);
}

enum class Slot : uint8_t { kX, kY, kFrequency, kMark };

// The count is the most arguments allowed after the graph type, and slots gives their order. The
// fifth argument of the statement is therefore a Y list for kind 1 but a frequency for kind 4.
struct KindArguments {
  uint32_t count;
  Slot slots[4];
};

// The arguments after the graph type, by row kind 1 to 5.
constexpr KindArguments kKinds[6] = {
    {0, {}},
    {4, {Slot::kX, Slot::kY, Slot::kFrequency, Slot::kMark}},
    {3, {Slot::kX, Slot::kY, Slot::kFrequency}},
    {2, {Slot::kX, Slot::kY}},
    {2, {Slot::kX, Slot::kFrequency}},
    {2, {Slot::kX, Slot::kMark}},
};

// A stored type that is not in the table gives 0, which selects the kKinds row without arguments
// and keeps the index in range.
uint8_t KindOfType(uint32_t graphType) {
  for (const StatGraphKeyword& keyword : kStatGraphTypes)
    if (keyword.value == graphType) return keyword.kind;
  return 0;
}

// The graph number: a real integer 1 to 9, else 2.
uint16_t ReadGraphNumber(const char** cursor, uint32_t* number, uint8_t* flags) {
  static uint8_t work[kProgWorkSize];
  ProgArgSlot slot;
  uint8_t type = 0;
  uint16_t code = ProgReadArgument(cursor, &slot, work, &type, flags, 1);
  if (code != 0) return code;
  if ((*flags & kProgArgPresent) == 0 || type != kProgTypeReal) return 2;
  OBCD value = slot.re;
  int32_t n = 0;
  // The order matters: the value is converted only once it is known to be finite, and n is
  // compared only after a successful conversion. The number 10 converts but fails the range,
  // giving 2.
  if (BcdClassify(&value) != kBcdClassFinite || BcdToInt32(&value, &n) != 0 || n < 1 || n > 9) return 2;
  OBCD whole;
  BcdFromInt32(n, &whole);
  // Converting back and comparing catches a fraction lost on the way to an integer: 2.5 equals no
  // whole number and gives 2, while 3 compares equal and passes.
  if (BcdCompare(&value, &whole) != kBcdRelEqual) return 2;
  *number = static_cast<uint32_t>(n);
  return 0;
}

}  // namespace

uint16_t StatGraphCommand(const char* cursor) {
  StatTemporaryScope temporaries;
  const uint32_t count = StatCountArguments(cursor);
  // Seven is the graph number, the switch and the graph type, plus the four arguments of kind 1,
  // the longest row.
  if (count > 7) return 45;
  uint8_t flags = 0;
  uint32_t number = 0;
  if (uint16_t code = ReadGraphNumber(&cursor, &number, &flags)) return code;
  // This test follows the reading of the number, so a bad number is reported as 2 before a missing
  // switch is reported as 45.
  if (count < 2) return 45;
  ProgSkipSeparator(&cursor);
  uint32_t on = 0;
  if (uint16_t code = ParseStatOption(kStatOptionOnOff, &cursor, &on, &flags)) return code;
  if ((flags & kProgArgPresent) == 0) return 45;
  StatSysEntry::CreateRecord(kStatSysDefaultCount);
  StatSysEntry entry;
  // The stored setup is loaded first and then changed, so whatever the statement omits keeps its
  // old value. Only a positive result counts as an error.
  if (int32_t loaded = entry.Load(number); loaded > 0) return static_cast<uint16_t>(loaded);
  const StatGraphKeyword* type = nullptr;
  if (count >= 3) {
    ProgSkipSeparator(&cursor);
    char text[16];
    uint32_t length = 0;
    ReadText(&cursor, text, &length, &flags);
    type = FindType(text, length);
    if (type == nullptr) return 2;
    // ReadText left the cursor in place, so this second read is what moves it past the graph type.
    ProgReadRawArgument(&cursor, text, sizeof text, &length, &flags);
  }
  const KindArguments& kind = kKinds[type != nullptr ? type->kind : KindOfType(entry.graphType)];
  // For kind 3, with X and Y only, five arguments pass and a sixth gives 45. This also keeps the
  // index i - 3 within the slots of the row.
  if (count > 3 + kind.count) return 45;
  // Both arrays are indexed by the Slot value: X is 0, Y is 1 and the frequency is 2. The mark
  // would be 3, outside them, so the loop handles it first and continues. Reordering Slot would
  // break this and the tests of present below.
  StatListArgument lists[3];
  bool present[3] = {};
  uint32_t mark = 0;
  bool markPresent = false;
  for (uint32_t i = 3; i < count; ++i) {
    ProgSkipSeparator(&cursor);
    const Slot slot = kind.slots[i - 3];
    if (slot == Slot::kMark) {
      if (uint16_t code = ParseMarkArgument(&cursor, &mark, &flags)) return code;
      // An empty mark position leaves the stored mark as it is.
      markPresent = (flags & kProgArgPresent) != 0;
      continue;
    }
    char text[16];
    uint32_t length = 0;
    ReadText(&cursor, text, &length, &flags);
    // A keyword where a list belongs is an argument error. With kind 1, a mark written straight
    // after the X list falls on the Y slot and gives 45.
    if (IsKeywordArgument(text, length)) return 45;
    const StatListKind listKind =
        slot == Slot::kX ? StatListKind::kXList : slot == Slot::kY ? StatListKind::kYList : StatListKind::kFrequency;
    StatListArgument& list = lists[static_cast<int>(slot)];
    if (uint16_t code = ParseListArgument(listKind, &cursor, &list, &flags)) return code;
    // A setup names a list variable; a list value has no name to keep.
    if (slot == Slot::kFrequency && !list.frequencyOne && std::strcmp(list.name, "stmp") == 0) return 43;
    present[static_cast<int>(slot)] = true;
  }
  // The entry is changed only from here on, after the whole statement has been read, so an
  // argument error leaves the saved setup untouched.
  entry.on = on;
  if (type != nullptr) entry.graphType = type->value;
  if (present[0]) {
    std::memcpy(entry.xFolder, lists[0].folder, 9);
    std::memcpy(entry.xName, lists[0].name, 9);
  }
  if (present[1]) {
    std::memcpy(entry.yFolder, lists[1].folder, 9);
    std::memcpy(entry.yName, lists[1].name, 9);
  }
  if (present[2]) {
    if (lists[2].frequencyOne) {
      // A frequency of one is kept as a cleared name; fFolder retains its former text.
      entry.fName[0] = 0;
    } else {
      std::memcpy(entry.fFolder, lists[2].folder, 9);
      std::memcpy(entry.fName, lists[2].name, 9);
    }
  }
  if (markPresent) entry.mark = mark;
  const int32_t saved = entry.Save(number);
  return saved > 0 ? static_cast<uint16_t>(saved) : 0;
}

uint16_t StatGraphSelCommand(const char* cursor) {
  const uint32_t count = StatCountArguments(cursor);
  if (count > 2) return 45;
  uint8_t flags = 0;
  uint32_t on = 0;
  if (uint16_t code = ParseStatOption(kStatOptionOnOff, &cursor, &on, &flags)) return code;
  if ((flags & kProgArgPresent) == 0) return 2;
  enum { kGraphs, kRegression, kGraphSwitch } target = kGraphs;
  if (count == 2) {
    ProgSkipSeparator(&cursor);
    char text[16];
    uint32_t length = 0;
    if (uint16_t code = ProgReadRawArgument(&cursor, text, sizeof text, &length, &flags)) return code;
    // Length and bytes must both match, and the quotation marks are part of the text compared, so
    // the words are case-sensitive.
    const auto is = [&](const char* word) { return length == std::strlen(word) && std::memcmp(text, word, length) == 0; };
    if (is("\"Graph\"")) {
      target = kGraphSwitch;
    } else if (is("\"Reg\"")) {
      target = kRegression;
    } else {
      return 2;
    }
  }
  StatSysEntry::CreateRecord(kStatSysDefaultCount);
  if (target == kGraphSwitch) {
    StatSysSetGraphSwitch(on != 0);
  } else {
    // Setup 0 belongs to the regression and 1 to 9 are the numbered graphs that StatGraph writes.
    // Without a second argument the loop switches 1 to 9 and leaves 0 alone.
    const uint32_t first = target == kRegression ? 0 : 1;
    const uint32_t last = target == kRegression ? 0 : 9;
    for (uint32_t i = first; i <= last; ++i) {
      StatSysEntry entry;
      // A setup that does not load is skipped, so the remaining ones are still switched.
      if (entry.Load(i) != 0) continue;
      entry.on = on;
      entry.Save(i);
    }
  }
  RefreshOpenListEditors(false);
  return 0;
}

// The statement text is not read, so arguments after DrawStat have no effect on the result.
uint16_t DrawStatCommand(const char*) { return static_cast<uint16_t>(DrawStatGraphs()); }
