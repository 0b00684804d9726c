#include "system/application_data.h"

#include <cstring>
#include <utility>

#include "numbers/obcd.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace shell {

namespace {

// The graph records are lists of 32-bit words; the first byte of element 0
// of "Graph2D" is the current graph sheet.
constexpr uint32_t kWordSize = 4;

int32_t ZeroList(const char* name, uint32_t count) {
  return McsCreateList("system", name, kWordSize, count, kElementInteger);
}

ViewWindowResetFn g_viewWindowReset = nullptr;
ViewWindowResetFn g_viewWindow3DReset = nullptr;

// The cursor variables' tokens: xc, yc, rc, θc, tc.
constexpr const char* kCursorVariables[] = {"\xe4\x30", "\xe4\x31", "\xe4\x33", "\xe4\x34", "\xe4\x35"};

int32_t ResetSequence() {
  SetSetupFlag(30, 0);
  return ZeroList("Sequence", 5);
}

// The Statistics application's lists and graph entries: list1 to list6 of
// "system" empty, the list editor's columns and graph entries at their
// defaults, no column formulas.
int32_t ResetStatLists() {
  for (int n = 1; n <= 6; ++n) {
    if (int32_t code = McsCreateList(kStatSystemFolder, SystemListName(n), 12, 0, kElementReal)) return code;
  }
  ListSysReset();
  StatSysEntry::ResetRecord(kStatSysDefaultCount);
  ListCalDelete();
  return 0;
}

// The statistics results: "STATANS", "STATCALC" and the result variables.
int32_t ResetStatResults() {
  StatAnsDelete();
  StatCalcClear();
  StatDeleteResultVariables();
  return 0;
}

// The applications' registered parts of the sections.
struct RegisteredReset {
  const char* section;
  ApplicationDataResetFn reset;
};
constexpr int kMaxRegisteredResets = 16;
RegisteredReset g_appDataResets[kMaxRegisteredResets] = {};
int g_appDataResetCount = 0;

// The shell's own part of a section: 0, 1 when it has none, or a code.
int32_t ResetShellPart(const char* section) {
  if (std::strcmp(section, "Graph") == 0) {
    for (const auto& [name, count] : {std::pair{"Graph2D", 2u}, std::pair{"ViewWindow", 3u}, std::pair{"Graph3D", 1u}}) {
      if (int32_t code = ZeroList(name, count)) return code;
    }
    SetSetupFlag(31, 0);
    if (int32_t code = ResetSequence()) return code;
    ResetGraphViewDefaults();
    return 0;
  }
  if (std::strcmp(section, "Sequence") == 0) return ResetSequence();
  if (std::strcmp(section, "Stat List") == 0) return ResetStatLists();
  if (std::strcmp(section, "Stat Result") == 0) return ResetStatResults();
  return 1;
}

}  // namespace

int32_t ResetApplicationData(const char* section) {
  if (section == nullptr) return 1;
  int32_t code = ResetShellPart(section);
  if (code > 1) return code;
  for (int i = 0; i < g_appDataResetCount; ++i) {
    if (std::strcmp(g_appDataResets[i].section, section) != 0) continue;
    if (int32_t failed = g_appDataResets[i].reset()) return failed;
    code = 0;
  }
  return code;
}

void RegisterApplicationDataReset(const char* section, ApplicationDataResetFn reset) {
  if (section == nullptr || reset == nullptr) return;
  for (int i = 0; i < g_appDataResetCount; ++i)
    if (g_appDataResets[i].reset == reset && std::strcmp(g_appDataResets[i].section, section) == 0) return;
  if (g_appDataResetCount < kMaxRegisteredResets) g_appDataResets[g_appDataResetCount++] = {section, reset};
}

void ClearApplicationDataResets() { g_appDataResetCount = 0; }

void SetViewWindowResetHook(ViewWindowResetFn hook) { g_viewWindowReset = hook; }
void SetViewWindow3DResetHook(ViewWindowResetFn hook) { g_viewWindow3DReset = hook; }

void ResetGraphViewDefaults() {
  if (g_viewWindowReset != nullptr) g_viewWindowReset();
  if (g_viewWindow3DReset != nullptr) g_viewWindow3DReset();
  const uint8_t zero[12] = {};
  for (const char* name : kCursorVariables) WriteSystemValue(name, zero);
  ResetTableRange();
}

void ResetTableRange() {
  const std::pair<const char*, int16_t> range[] = {{"\xe4\x2c", 1}, {"\xe4\x2d", 5}, {"\xe4\x2e", 1}};
  for (const auto& [name, value] : range) {
    OBCD number{};
    BcdFromInt16(value, &number);
    WriteSystemValue(name, number.b);
  }
}

}  // namespace shell
