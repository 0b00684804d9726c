/*
 * Serves clipboard requests from the held strip document. The strip count decides which formats
 * are offered, while joined math and text are built from the strips at each request. Formats not
 * handled here go to the base class.
 */
#include "apps/main/notebook/worksheaf_clipboard.h"

#include "storage/objects/qv_string.h"

bool WorksheafClipboard::HasFormat(int format) const {
  const WorksheafDocument* strips = Strips();
  if (strips == nullptr) return QVClipboard::HasFormat(format);
  switch (format) {
    case kClipNotebookStrips:
      return true;
    case kClipText:
      return !strips->strips.empty();
    case kClipMathInput:
      return strips->strips.size() == 1;
    case kClipMultiLineMath:
    case kClipBitmap:
      return strips->strips.size() >= 2;
    default:
      return QVClipboard::HasFormat(format);
  }
}

// The format fixes what out must point to: an existing QVDocumentRef for the strips, a
// QVCountedRef for the joined math. Without a document, the joined math leaves out unchanged.
void WorksheafClipboard::GetData(void* out, int format) const {
  if (out == nullptr) return;
  if (format == kClipNotebookStrips) {
    static_cast<QVDocumentRef*>(out)->Assign(document_.Get());
    return;
  }
  if (format == kClipMultiLineMath) {
    if (const WorksheafDocument* strips = Strips()) {
      LMORef joined = strips->MathOfStrips();
      *static_cast<QVCountedRef*>(out) = QVCountedRef(joined.Raw());
    }
    return;
  }
  QVClipboard::GetData(out, format);
}

void WorksheafClipboard::GetText(QVString& out) const {
  out = QVString(Strips() != nullptr ? Strips()->TextOfStrips().c_str() : "");
}

void WorksheafClipboard::GetMathInput(QVCountedRef& out) const {
  if (Strips() == nullptr) return;
  LMORef first = Strips()->FirstStripContent();
  out = QVCountedRef(first.Raw());
}
