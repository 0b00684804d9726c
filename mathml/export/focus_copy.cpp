// The formula of the input focus, taken through a copy into a temporary
// clipboard (the user's clipboard is put back afterwards), and the
// converter installed as the clipboard bridge's MathML writer.
#include <memory>

#include "framework/clipboard/clipboard_capture.h"
#include "framework/clipboard/qv_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "mathml/export/mathml_converter.h"
#include "mathml/export/mathml_exporter.h"
#include "storage/clipboard/clipboard_services.h"

namespace {

LMORef MathObjectOf(QVCountedObject* object) {
  return LMORef(dynamic_cast<LinearMathObject*>(object));
}

// A math-input clipboard's object as MathML of the converter's flags.
bool WriteClipboardMathML(void* formula, int flags, std::u16string* out) {
  if (formula == nullptr || out == nullptr) return false;
  const LMORef object = MathObjectOf(static_cast<QVCountedObject*>(formula));
  return MathMLConverter().Convert(object, *out, flags, false);
}

}  // namespace

bool MathMLConverter::ConvertFocusCopy(std::u16string& out, int flags, bool withNamespace) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr || manager->GetFocus() == nullptr) return false;
  ClipboardCapture capture(nullptr);
  bool converted = false;
  if (const QVClipboard* clipboard = capture.Captured()) {
    QVCountedRef math;
    if (clipboard->HasFormat(kClipMultiLineMath)) {
      clipboard->GetData(&math, kClipMultiLineMath);
    } else if (clipboard->HasFormat(kClipMathInput)) {
      clipboard->GetMathInput(math);
    }
    const LMORef object = MathObjectOf(math.Raw());
    if (object.Object() != nullptr) converted = Convert(object, out, flags, withNamespace);
  }
  capture.Release();
  return converted;
}

void InstallMathMLExport() { ClipboardHooks().writeMathML = WriteClipboardMathML; }
