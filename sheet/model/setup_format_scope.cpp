/*
 * Saves the two live setup bytes, overwrites them and restores them on destruction, so nested
 * scopes must end in reverse order.
 */
#include "sheet/model/setup_format_scope.h"

#include "system/setup_flags.h"

SetupFormatScope::SetupFormatScope(uint8_t format, uint8_t digits) {
  uint8_t* setup = shell::GetLiveSetupFlags();
  savedFormat_ = setup[0];
  savedDigits_ = setup[1];
  setup[0] = format;
  setup[1] = digits;
}

SetupFormatScope::~SetupFormatScope() {
  uint8_t* setup = shell::GetLiveSetupFlags();
  setup[0] = savedFormat_;
  setup[1] = savedDigits_;
}
