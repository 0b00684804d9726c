/*
 * Saves the display settings before setup bytes 0 and 1 are overwritten, so the destructor brings
 * back the earlier values however the scope is left.
 */
#include "geometry/objects/annotation_format_scope.h"

#include <cstdint>

#include "geometry/objects/gobject.h"

AnnotationFormatScope::AnnotationFormatScope(gobject* annotation) {
  shell::DisplaySettingsSave(&saved_);
  int32_t kind = 0;
  int32_t digits = 0;
  annotation->GetNumberFormat(&kind, &digits, true);
  shell::SetSetupByte(0, static_cast<uint8_t>(kind));
  shell::SetSetupByte(1, static_cast<uint8_t>(digits));
}

AnnotationFormatScope::~AnnotationFormatScope() { shell::DisplaySettingsRestore(saved_); }
