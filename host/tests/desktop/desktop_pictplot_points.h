// Picture Plot started from its icon and three points typed into its sheet
// from the keyboard: x = 1, 2, 3 into A1:A3, then right and up to B1 and
// y = 3, 5, 7 into B1:B3; as headless script lines and as the desktop
// window's inputs of the same keys.
#pragma once

#include <string>
#include <vector>

#include "guikit/core/peg_rect.h"
#include "host/desktop_host.h"
#include "host/tests/desktop/desktop_test_support.h"

namespace desktoptest {

inline std::vector<std::string> ThreePointsScript(PegPoint icon) {
  std::vector<std::string> script = TapLines(icon);
  for (const char* value : {"1", "2", "3"}) script.insert(script.end(), {"tick 3", std::string("type ") + value, "key 13"});
  for (const char* key : {"key 609", "key 606", "key 606", "key 606"}) script.insert(script.end(), {"tick 3", key});
  for (const char* value : {"3", "5", "7"}) script.insert(script.end(), {"tick 3", std::string("type ") + value, "key 13"});
  return script;
}

// app: Picture Plot's index in the application table.
inline std::vector<DesktopInput> ThreePointsInputs(PegPoint icon, int app) {
  using platform::HostKey;
  std::vector<DesktopInput> inputs = {TapInput(icon)};
  for (const char* value : {"1", "2", "3"}) {
    inputs.push_back({HostKey::kNone, value, app});
    inputs.push_back({HostKey::kEnter, "", app});
  }
  for (HostKey key : {HostKey::kRight, HostKey::kUp, HostKey::kUp, HostKey::kUp}) inputs.push_back({key, "", app});
  for (const char* value : {"3", "5", "7"}) {
    inputs.push_back({HostKey::kNone, value, app});
    inputs.push_back({HostKey::kEnter, "", app});
  }
  return inputs;
}

}  // namespace desktoptest
