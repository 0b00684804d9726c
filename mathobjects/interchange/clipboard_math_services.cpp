// The math objects' side of the calculator clipboards: linear text, the
// multi-line test, the stored form and the picture of a math input,
// installed as the framework clipboards' hooks.
#include <cstring>

#include "framework/clipboard/qv_clipboard.h"
#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/linear_math_object.h"
#include "mathobjects/interchange/math_object_store.h"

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

// A copy of the formula laid out at its natural size and drawn into a blank
// 1-bit bitmap of that size through a temporary canvas; out stays empty when
// there is no screen or the formula has no size.
void ClipRender(QVCountedObject* object, bool, QVBitmap& out) {
  out.Clear();
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  LMORef copy(static_cast<LinearMathObject*>(object->Clone()));
  if (copy.Raw() == nullptr) return;
  copy->Layout(nullptr);
  QVRectWithBaseline bounds;
  copy->GetRectWithBaseline(bounds);
  const int32_t width = bounds.right - bounds.left + 1;
  const int32_t height = bounds.bottom - bounds.top + 1;
  if (width <= 0 || height <= 0 || !out.Create(width, height)) return;
  PegBitmap* record = out.Record();
  std::memset(record->data, 0, MonochromePlaneSize(*record));
  const PegRect area = PegRect::Make(0, 0, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1));
  TZWindow canvas(area, 0, 0, 1);
  canvas.clip = area;
  screen->BeginDrawToBitmap(&canvas, record);
  copy->MoveTo(QVPoint(0, 0));
  copy->Draw(&canvas, 0);
  screen->EndDrawToBitmap(&canvas);
}

}  // namespace

void InstallClipboardMathServices() {
  ClipboardMathServices& hooks = ClipboardMathHooks();
  hooks.linearText = ClipLinearText;
  hooks.isMultiLine = ClipIsMultiLine;
  hooks.write = ClipWrite;
  hooks.read = ClipRead;
  hooks.render = ClipRender;
}
