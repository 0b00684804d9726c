// What a drawing takes in from a clipboard: geometry objects copied from a
// drawing (with fresh names), a typed or pasted text or math object made
// into a line, circle, conic, graph, point or polygon (else an annotation),
// and the one object a clipboard or a link source stands for; and the
// deleting and constraint-clearing edits of the selection.
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_clipboard.h"
#include "apps/geometry/view/geometry_name_generator.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/documents/qv_hot_link.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/graph_descriptions.h"
#include "mathobjects/linear_math_object.h"
#include "mathobjects/two_d/math_input_array.h"
#include "storage/objects/qv_string.h"

namespace geomapp {
namespace {

// The automatic name a pasted copy gets by its kind: -1 keeps its name.
int32_t PastedNameKind(gobject* o) {
  switch (o->GetTypeCode()) {
    case gtype::kPoint: return o->GetNameString().IsEmpty() ? -1 : kPointNames;
    case gtype::kVector: return kVectorNames;
    case gtype::kMeasurement: return o->GetNameString().IsEmpty() ? -1 : kMeasurementNames;
    case gtype::kExpression: return kMeasurementNames;
    default: return -1;
  }
}

// The objects of a list the next operation takes: the marked ones.
std::vector<gobject*> MarkedObjects(const gob_list& list) {
  std::vector<gobject*> out;
  gob_iterator it;
  for (gobject* o = list.First(it); o != nullptr; o = list.Next(it))
    if (o->IsMarked() && !o->IsEdge()) out.push_back(o);
  return out;
}

}  // namespace

uint32_t GeometryDocument::PasteObjects(gob_list* objects, bool sameDocument, const OBCDPoint& offset) {
  if (objects == nullptr) return 0;
  SaveUndoPoint();
  // The selected objects of the list and what they carry along.
  objects->SetMarkedThroughOwnerAll(false);
  objects->PassMarkToPartsAll();
  objects->InheritMarkedThroughOwnerAll();
  gob_list copies;
  objects->CloneMarkedInto(copies);
  objects->SetMarkedThroughOwnerAll(false);
  copies.SetMarkedThroughOwnerAll(false);
  if (sameDocument) copies.ApplyTransformAll(OBCDTransform::Translation(offset));
  // The copies become the selection.
  DeselectAllMarks();
  std::vector<QVLinkableRef> held;
  gob_iterator it;
  for (gobject* o = copies.First(it); o != nullptr; o = copies.Next(it)) held.emplace_back(o);
  uint32_t pasted = 0;
  for (QVLinkableRef& ref : held) {
    auto* o = static_cast<gobject*>(ref.Get());
    o->Attach();
    if (const int32_t kind = PastedNameKind(o); kind >= 0) o->SetName(nameGenerator.NextName(kind));
    engine.AddObject(o);
    if (!o->IsEdge()) ++pasted;
  }
  copies.Clear();
  engine.Solve();
  return pasted;
}

bool GeometryDocument::PasteFromClipboard(QVClipboard* clipboard, const OBCDPoint& position) {
  if (clipboard == nullptr || clipboard->HasFormat(kClipKeyboardText)) return false;
  SaveUndoPoint();
  if (clipboard->HasFormat(kClipGeometryObjects)) {
    GeometryClipData data;
    clipboard->GetData(&data, kClipGeometryObjects);
    return PasteObjects(data.list, data.document == this, position) != 0;
  }
  if (clipboard->HasFormat(kClipMathInput)) {
    QVCountedRef held;
    clipboard->GetMathInput(held);
    auto* math = static_cast<LinearMathObject*>(held.Raw());
    QVString text;
    clipboard->GetText(text);
    if (!text.IsEmpty() && CreateFromText(text.Text())) return true;
    if (math == nullptr || math->GetKind() == kLmoKindGrid || math->GetKind() == kLmoKindSubarray || text.IsEmpty())
      return false;
    gobject* made = MakeAnnotation(LMORef(math), position);
    if (made != nullptr) made->SetName(QVString(clipboard->FormatName(kClipMathInput)));
    return made != nullptr;
  }
  if (clipboard->HasFormat(kClipText)) {
    QVString text;
    clipboard->GetText(text);
    if (CreateFromText(text.Text())) return true;
    return MakeTextAnnotation(text.Text(), position) != nullptr;
  }
  return false;
}

gobject* GeometryDocument::ObjectFromClipboard(const QVClipboard* clipboard, bool functionForm) {
  if (clipboard == nullptr) return nullptr;
  if (clipboard->HasFormat(kClipGeometryObjects)) {
    GeometryClipData data;
    clipboard->GetData(&data, kClipGeometryObjects);
    if (data.list == nullptr) return nullptr;
    const std::vector<gobject*> marked = MarkedObjects(*data.list);
    return marked.size() == 1 ? marked.front() : nullptr;
  }
  if (!clipboard->HasFormat(kClipText)) return nullptr;
  QVString text;
  clipboard->GetText(text);
  geomsel::GraphDescription description;
  geomsel::DescriptionFromText(&description, text.Text(), functionForm ? 1 : 0, 0);
  gobject* made = geomsel::MakeObjectFromDescription(&description);
  geomsel::ReleaseGraphDescription(&description);
  return made;
}

void GeometryDocument::DeleteSelected() {
  SaveUndoPoint();
  // A selected angle measurement takes its symbol or label partner along.
  std::vector<gobject*> partners;
  ForEachObject(true, [&partners](gobject* o) {
    auto* m = o->GetTypeCode() == gtype::kMeasurement ? dynamic_cast<gmeasurement*>(o) : nullptr;
    auto* angle = m != nullptr ? dynamic_cast<gmeasurement::AttachedAngleBase*>(m->GetAttachment()) : nullptr;
    if (angle == nullptr) return;
    for (gmeasurement* partner : {angle->labelPartner, angle->symbolPartner})
      if (partner != nullptr) partners.push_back(partner);
  });
  for (gobject* p : partners) p->displayFlags |= gdisplay::kMarked;
  engine.RemoveMarked();
  DeselectAllMarks();
  RebuildSelection();
}

void GeometryDocument::ClearConstraints() {
  SaveUndoPoint();
  animationList.RemoveAllAnimations(engine);
  engine.ReleaseConstraints();
  engine.Solve();
}

}  // namespace geomapp
