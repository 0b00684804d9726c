// The number format of a computed annotation for the length of one
// formatting: the display settings are saved, the annotation's format (its
// own, or the geometry's) goes into setup bytes 0 (kind) and 1 (digits), and
// the settings come back when the scope ends.
#pragma once

#include "system/geometry_settings.h"

class gobject;

class AnnotationFormatScope {
 public:
  explicit AnnotationFormatScope(gobject* annotation);
  ~AnnotationFormatScope();
  AnnotationFormatScope(const AnnotationFormatScope&) = delete;
  AnnotationFormatScope& operator=(const AnnotationFormatScope&) = delete;

 private:
  shell::DisplaySettingsRecord saved_;
};
