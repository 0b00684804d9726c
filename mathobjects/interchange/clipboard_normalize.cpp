/*
 * Connects the clipboard services to the linear text normalizer through one hook; a line that the
 * normalizer rejects keeps its content, since it is overwritten only after success.
 */
#include "mathobjects/interchange/clipboard_normalize.h"

#include <string>

#include "mathobjects/interchange/result_math_objects.h"
#include "storage/clipboard/clipboard_services.h"
#include "storage/objects/qv_string.h"

namespace {

bool NormalizeClipboardLine(std::string& line) {
  QVString text(line.c_str());
  if (!NormalizeLinearText(text)) return false;
  line = text.Text();
  return true;
}

}  // namespace

void InstallMathObjectClipboardServices() { ClipboardHooks().normalizeLinearText = NormalizeClipboardLine; }
