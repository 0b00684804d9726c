// The math objects' side of the calculator clipboards: linear text, the
// multi-line test and the stored form of a math input, installed as the
// framework clipboards' hooks.
#include "framework/qv_clipboard.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/linear_math_object.h"
#include "mathobjects/math_object_store.h"

namespace {

LinearMathObject* AsMath(QVCountedObject* object) { return static_cast<LinearMathObject*>(object); }

void ClipLinearText(QVCountedObject* object, QVString& out, bool* plainString) {
  LinearMathObject* math = AsMath(object);
  math->GetLinearText(out);
  if (plainString != nullptr) *plainString = math->GetKind() == kLmoKindString;
}

// A multi-line input of more than one line, or a row or run whose text
// holds a hard line break.
bool ClipIsMultiLine(QVCountedObject* object) {
  LinearMathObject* math = AsMath(object);
  const uint8_t kind = math->GetKind();
  if (kind == kLmoKindMultiLine) return static_cast<VectoredCompoundLinearMathObject*>(math)->Count() > 1;
  if (kind != kLmoKindRow && kind != kLmoKindString) return false;
  QVString text;
  math->GetLinearText(text);
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text.Text()); *p != 0; ++p) {
    if (IsClipLeadByte(*p)) {
      if (p[1] == 0) break;
      ++p;
    } else if (*p == 13) {
      return true;
    }
  }
  return false;
}

void ClipWrite(QVCountedObject* object, QVWriteFile& file) { WriteMathObject(AsMath(object), file); }

bool ClipRead(QVReadFile& file, QVCountedRef& out) {
  LMORef read = ReadMathObject(file);
  out = read;
  return out.Raw() != nullptr;
}

}  // namespace

void InstallClipboardMathServices() {
  ClipboardMathServices& hooks = ClipboardMathHooks();
  hooks.linearText = ClipLinearText;
  hooks.isMultiLine = ClipIsMultiLine;
  hooks.write = ClipWrite;
  hooks.read = ClipRead;
}
