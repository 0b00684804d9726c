// The message ids and box styles the Communication application's windows
// use, named once.
#pragma once

#include <cstdint>

namespace link_texts {

enum : int32_t {
  kSelectData = 88,
  kOk = 93,
  kCancel = 94,
  kAllMenu = 112,
  kViewMenu = 178,
  kWarning = 450,
  kTooManyFiles = 470,
  kTooManyFilesText = 471,
  kTransmitData = 511,
  kStartTransmitting = 512,
  kTransmitting = 513,
  kPressClear = 535,
  kStatus = 907,
  kOsUpdate = 950,
  kOsUpdateText = 956,
  kCommunication = 2762,
  kUnavailable = 2774,
};

constexpr uint16_t kWarningBoxStyle = 34;
constexpr uint16_t kQuestionBoxStyle = 1058;

// The text of the message in the current language ("" when absent).
const char* Text(int32_t id);

}  // namespace link_texts
