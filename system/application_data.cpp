#include "system/application_data.h"

#include <cstring>
#include <utility>

#include "storage/memory/element_variables.h"
#include "system/setup_flags.h"

namespace shell {

namespace {

// The graph records are lists of 32-bit words; the first byte of element 0
// of "Graph2D" is the current graph sheet.
constexpr uint32_t kWordSize = 4;

int32_t ZeroList(const char* name, uint32_t count) {
  return McsCreateList("system", name, kWordSize, count, kElementInteger);
}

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
    return ResetSequence();
  }
  if (std::strcmp(section, "Sequence") == 0) return ResetSequence();
  return 1;
}

}  // namespace shell
