#include "system/application_data.h"

#include <cstring>
#include <utility>

#include "storage/memory/element_variables.h"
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

// The cursor variables' tokens: xc, yc, rc, θc, tc.
constexpr const char* kCursorVariables[] = {"\xe4\x30", "\xe4\x31", "\xe4\x33", "\xe4\x34", "\xe4\x35"};

int32_t ResetSequence() {
  SetSetupFlag(30, 0);
  return ZeroList("Sequence", 5);
}

}  // namespace

int32_t ResetApplicationData(const char* section) {
  if (section == nullptr) return 1;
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
  return 1;
}

void SetViewWindowResetHook(ViewWindowResetFn hook) { g_viewWindowReset = hook; }

void ResetGraphViewDefaults() {
  if (g_viewWindowReset != nullptr) g_viewWindowReset();
  const uint8_t zero[12] = {};
  for (const char* name : kCursorVariables) WriteSystemValue(name, zero);
}

}  // namespace shell
