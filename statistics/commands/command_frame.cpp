// The common frame of the statistics command handlers.
#include "statistics/commands/command_frame.h"

#include "numbers/obcd.h"
#include "statistics/commands/app_services.h"
#include "statistics/core/shell_services.h"
#include "statistics/hypothesis/work_variables.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

// All runs share these four names, so a run must not be started while another still needs its
// lists.
constexpr const char* kWorkNames[4] = {"prg_k1", "prg_k2", "prg_k3", "prg_k4"};

uint16_t g_lastTokens[32];
uint32_t g_lastCount = 0;

}  // namespace

// index must be 0..3; it is not checked.
StatListRef StatWorkList(int index) { return StatListRef{kStatWorkFolder, kWorkNames[index]}; }

// The pointer leads to the shared table, which the next run overwrites.
const uint16_t* StatLastResultTokens(uint32_t* count) {
  *count = g_lastCount;
  return g_lastTokens;
}

// Old results go before the command reads anything, so a command that fails early leaves none
// behind.
StatCommandRun::StatCommandRun() {
  g_lastCount = 0;
  StatCalcSetup::Reset();
}

StatCommandRun::~StatCommandRun() {
  // Runs however the handler returns. The names are deleted unconditionally, as not every run
  // creates them all.
  for (const char* name : kWorkNames) McsDeleteItem(kStatWorkFolder, name);
  McsDeleteItem(kStatWorkFolder, kStatTempList);
}

void StatCommandRun::Store(uint16_t token, const OBCD& value, bool skipIfError) {
  // The first failure is kept and turns later stores into no-ops, so a handler can store its
  // results in a row and leave the check to Finish.
  if (failure != 0) return;
  if (skipIfError && BcdClassify(&value) == kBcdClassError) return;
  int32_t code = McsStoreSystemNumber(StatResultName(token).text, &value);
  // A result beyond the 32nd is still stored, only not listed.
  if (code != 0) {
    failure = static_cast<uint16_t>(McsErrorToCalcError(code));
  } else if (g_lastCount < 32) {
    g_lastTokens[g_lastCount++] = token;
  }
}

void StatCommandRun::StoreAnswer(const OBCD& value) {
  if (failure != 0) return;
  int32_t code = StatAnsStore(value);
  if (code != 0) failure = static_cast<uint16_t>(McsErrorToCalcError(code));
}

uint16_t StatCommandRun::Finish(uint16_t code, uint32_t type, uint32_t detail) {
  // The handler's own code takes precedence over a store failure.
  if (code == 0) code = failure;
  if (code == 0) {
    // Written last, so the record appears only once every result is in place; any failure clears
    // everything again.
    int32_t stored = StatCalcStore(type, detail);
    if (stored != 0) code = static_cast<uint16_t>(McsErrorToCalcError(stored));
  }
  if (code != 0) StatCalcSetup::Reset();
  return code;
}

uint32_t StatCountArguments(const char* cursor) {
  uint32_t count = 0;
  for (;;) {
    char text[4];
    uint32_t length = 0;
    uint8_t flags = 0;
    bool atStart = count == 0;
    // The cursor is a copy, so the caller's position does not move. The text and the code are
    // ignored; only the flags count.
    ProgReadRawArgument(&cursor, text, sizeof text, &length, &flags);
    // A first argument that is both last and absent means an empty list, not one argument.
    if (atStart && (flags & kProgArgLast) != 0 && (flags & kProgArgPresent) == 0) return 0;
    ++count;
    if ((flags & kProgArgLast) != 0) return count;
    ProgSkipSeparator(&cursor);
  }
}

uint16_t StatCheckArgumentCount(const char* cursor, uint32_t min, uint32_t max, uint16_t tooMany) {
  uint32_t count = StatCountArguments(cursor);
  if (count < min) return 45;
  if (count > max) return tooMany;
  return 0;
}

uint16_t StatReadConditionArgument(const char** cursor, int32_t* condition, bool tail) {
  char text[16];
  uint32_t length = 0;
  uint8_t flags = 0;
  uint16_t code = ProgReadRawArgument(cursor, text, sizeof text, &length, &flags);
  if (code != 0) return code;
  if ((flags & kProgArgPresent) == 0) return 2;
  *condition = tail ? StatTailCode(text, length) : StatConditionCode(text, length);
  // Here 2 is both the mark for an unknown text and the error code returned.
  return *condition == 2 ? 2 : 0;
}

uint32_t StatSetupWord() { return GetSetupFlag(2); }

// Expects a checked condition: -1 gives 0x100, 0 gives 0 and 1 gives 0x200, but the unknown mark 2
// would give 0x200 as well.
uint32_t StatConditionDetail(int32_t condition) {
  if (condition < 0) return 0x100;
  if (condition > 0) return 0x200;
  return 0;
}
