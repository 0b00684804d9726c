/*
 * Answers requests for a drawing's selected objects in the format asked for. The objects format
 * hands out the document and list pointers as they are, while GetText and GetMathInput work from a
 * new selection over the list at each call, so they follow what is selected at that moment. With
 * no list or no selection, these two leave the caller's output as it was.
 */
#include "apps/geometry/view/geometry_clipboard.h"

#include "geometry/objects/geometry_selection.h"
#include "geometry/objects/gob_list.h"
#include "geometry/selection/geometry_object_selector.h"
#include "mathobjects/linear_math_object.h"

namespace geomapp {
namespace {

constexpr uint32_t kClipboardKinds = 511;

// The selection of the list's selected objects, or null.
GeometrySelectionRef SelectionOf(gob_list* list) {
  if (list == nullptr) return GeometrySelectionRef();
  geomsel::GeometryObjectSelector selector(list, kClipboardKinds);
  return GeometrySelectionRef(selector.CreateSelection());
}

}  // namespace

GeometryClipboard::~GeometryClipboard() {
  if (ownsList != 0) delete list;
}

bool GeometryClipboard::HasFormat(int format) const {
  return format == kClipText || format == kClipMathInput || format == kClipGeometryObjects ||
         QVClipboard::HasFormat(format);
}

void GeometryClipboard::GetData(void* out, int format) const {
  if (format != kClipGeometryObjects) {
    QVClipboard::GetData(out, format);
    return;
  }
  if (out == nullptr) return;
  // For this format out must point to a GeometryClipData. When ownsList is set, the list handed
  // out lives only as long as the clipboard.
  auto* data = static_cast<GeometryClipData*>(out);
  data->document = document;
  data->list = list;
}

void GeometryClipboard::GetText(QVString& out) const {
  GeometrySelectionRef selection = SelectionOf(list);
  if (selection.Get() == nullptr) return;
  QVString text;
  selection.Get()->GetSummaryText(&text);
  out = text;
}

void GeometryClipboard::GetMathInput(QVCountedRef& out) const {
  GeometrySelectionRef selection = SelectionOf(list);
  if (selection.Get() == nullptr) return;
  LMORef math;
  selection.Get()->GetValueMathObject(&math);
  out = math;
}

}  // namespace geomapp
