// The operations on what is selected in a drawing: the selector accesses,
// measurements and annotations of the selection, copying and duplicating
// it, and the images of the selection under a transformation.
#include <unordered_set>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/gannotation2d.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/geometry_object_selector.h"
#include "mathobjects/linear_math_object.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_values.h"

namespace geomapp {
namespace {

// Measures, annotates, copies and transforms what is selected in a drawing. Selection is held in
// two places: the kMarked bit on each object, and the selection object that RebuildSelection makes
// from those bits. Code that changes marks must therefore rebuild before it reads the kind or
// contents of the selection. Copying first spreads the marks to dependent objects, clones, then
// clears the spread marks. Transforming adjusts the marks for a while, makes the images, and
// finally marks the objects it had set aside.
constexpr uint32_t kPolygonSelection = 6;
constexpr uint32_t kMultiPolygonSelection = 21;

// Changes the mark alone; the selection object stays as it was until RebuildSelection runs.
void SetSelected(gobject* o, bool on) {
  if (on) o->displayFlags |= gdisplay::kMarked;
  else o->displayFlags &= static_cast<uint16_t>(~gdisplay::kMarked);
}

}  // namespace

uint32_t GeometryDocument::HitTestSelection(gobject** first, gobject** second) {
  geomsel::GeometryObjectSelectorRef selector = MakeSelector();
  return selector.Get()->GetSelectedPair(first, second);
}

int32_t GeometryDocument::PickAtRegion(const OBCDRect& region, gobject** first, gobject** second) {
  geomsel::GeometryObjectSelectorRef selector = MakeSelector();
  return selector.Get()->FindPickCandidates(region, first, second);
}

gobject* GeometryDocument::PickObject(const OBCDRect& region, int32_t arg) {
  geomsel::GeometryObjectSelectorRef selector = MakeSelector();
  return selector.Get()->PickAt(region, arg);
}

gobject* GeometryDocument::MakeMeasurement(uint16_t kind, uint32_t attachment, const QVString& caption,
                                           bool saveUndo, const OBCDPoint* at) {
  if (saveUndo) SaveUndoPoint();
  // A measurement is built on the current selection, so without one nothing is made, though an
  // undo point may already be saved.
  GeometrySelection* measured = selection.Get();
  if (measured == nullptr) return nullptr;
  // The kind is set on the selection before the constructor receives it.
  measured->SetValueIndex(kind);
  auto* m = new gmeasurement(measured, at != nullptr ? *at : OBCDPoint{ObcdZero(), ObcdZero()}, attachment);
  QVLinkableRef hold(m);
  if (m->NeedsName()) m->SetName(nameGenerator.NextName(kMeasurementNames));
  m->captionKey = caption;
  m->text = caption;
  m->SetNumberFormat(newFormatKind, newFormatDigits);
  engine.AddObject(m);
  engine.Solve();
  return m;
}

// Adds the annotation without solving, unlike MakeMeasurement.
gobject* GeometryDocument::MakeAnnotation(const LMORef& math, const OBCDPoint& at) {
  SaveUndoPoint();
  auto* a = new gannotation2D(at, math);
  ApplyCurrentStyle(a);
  engine.AddObject(a);
  return a;
}

gobject* GeometryDocument::MakeTextAnnotation(const char* text, const OBCDPoint& at) {
  // Null text becomes an empty string, so an annotation is still made.
  return MakeAnnotation(LMORef(new StringMathObject(QVString(text != nullptr ? text : ""))), at);
}

void GeometryDocument::RecomputeCarriedMarks() {
  // Old carried marks are cleared first; otherwise objects carried by an earlier selection would
  // be copied again.
  engine.objects.SetMarkedThroughOwnerAll(false);
  engine.objects.PassMarkToPartsAll();
  engine.objects.InheritMarkedThroughOwnerAll();
}

void GeometryDocument::CopySelectionToClipboard(gob_list* out) {
  if (out == nullptr) return;
  RecomputeCarriedMarks();
  engine.userObjects.CloneMarkedInto(*out);
  // The carried marks served only the cloning and are taken off again, leaving the user's own
  // marks.
  engine.objects.SetMarkedThroughOwnerAll(false);
}

void GeometryDocument::DuplicateSelectionShifted(const OBCD& dx, const OBCD& dy, const OBCD& tolerance) {
  SaveUndoPoint();
  // The shift itself is snapped, not the position of each copy, so the copies keep their
  // arrangement.
  const OBCDPoint offset = SnapPosition(OBCDPoint{dx, dy}, tolerance);
  gob_list copies;
  CopySelectionToClipboard(&copies);
  PasteObjects(&copies, true, offset);
}

void GeometryDocument::ApplyTransformToSelection(gtransform* transformation, gobject* reference) {
  if (transformation == nullptr) return;
  // An arc takes its centre and end along itself: those go aside.
  std::vector<gobject*> aside;
  ForEachObject(true, [&](gobject* o) {
    if (o == reference || o->GetTypeCode() != gtype::kArc) return;
    auto* arc = static_cast<garc*>(o);
    if (arc->CentrePoint() == nullptr) return;
    for (gobject* part : {static_cast<gobject*>(arc->CentrePoint()), static_cast<gobject*>(arc->EndPoint())}) {
      // A point shared by two arcs is set aside once: the second arc finds it already unmarked.
      if (part == nullptr || !part->IsMarked()) continue;
      aside.push_back(part);
      SetSelected(part, false);
    }
  });
  // The kind tested next must reflect the marks just removed.
  if (!aside.empty()) RebuildSelection();
  // Nothing selected, or several polygons: everything but the reference
  // (and a segment's ends).
  if (selection.Get() == nullptr || selection.Get()->GetKind() == kMultiPolygonSelection) {
    gobject* endA = nullptr;
    gobject* endB = nullptr;
    const uint32_t t = reference != nullptr ? reference->GetTypeCode() : 0;
    if (t == gtype::kSegment || t == gtype::kSemiInfiniteLine || t == gtype::kVector) {
      endA = static_cast<gsegment*>(reference)->StartPoint();
      endB = static_cast<gsegment*>(reference)->EndPoint();
    }
    // Marks are written both ways here, so a reference that was selected loses its mark.
    ForEachObject(false, [&](gobject* o) { SetSelected(o, o != reference && o != endA && o != endB && !o->IsEdge()); });
    RebuildSelection();
  }
  gobject* polygon = nullptr;
  // The selection owns a polygon that its sides form: held here, since the
  // selection is made anew before the image takes the polygon's fill.
  QVLinkableRef polygonHeld;
  std::unordered_set<gobject*> before;
  if (selection.Get() != nullptr && selection.Get()->GetKind() == kPolygonSelection) {
    polygon = selection.Get()->GetObject(0);
    polygonHeld.Assign(polygon);
    // Remembers the objects present before the transformation, so that the images can be told
    // apart as those not in this set.
    ForEachObject(false, [&](gobject* o) { before.insert(o); });
  }
  // Gathered before any copy is made, so the walk does not run over a drawing that is growing.
  std::vector<gobject*> sources;
  ForEachObject(true, [&](gobject* o) {
    if (o != reference) sources.push_back(o);
  });
  // Only a point is passed on as the stop object; a line or other reference gives null.
  gobject* stop = reference != nullptr && reference->GetTypeCode() == gtype::kPoint ? reference : nullptr;
  for (gobject* o : sources)
    engine.CreateTransformedCopyOf(o, transformation, stop, NextCycleColour(o->attrA), NextCycleColour(o->attrB),
                                   NextCycleColour(o->attrC));
  if (polygon != nullptr) {
    // The images become the selection, whose polygon joins the drawing
    // filled after the polygon it was made from.
    for (gobject* o : sources) aside.push_back(o);
    ForEachObject(false, [&](gobject* o) { SetSelected(o, before.count(o) == 0); });
    RebuildSelection();
    if (selection.Get() != nullptr && selection.Get()->GetKind() == kPolygonSelection) {
      gobject* image = selection.Get()->GetObject(0);
      // Guards against adding the source polygon again, or one that the drawing already holds.
      if (image != nullptr && image != polygon && !engine.userObjects.Contains(image)) {
        engine.AddObject(image);
        image->attrC = NextCycleColour(polygon->attrC);
        image->attrD = polygon->attrD;
        // Takes the fill bit from the source polygon and leaves the image's other options alone:
        // an unfilled source clears the bit even if the image had it set.
        image->optionFlags =
            static_cast<uint16_t>((image->optionFlags & ~kFilledBit) | (polygon->optionFlags & kFilledBit));
      }
    }
    DeselectAllMarks();
  }
  // Ends with the original selection marked again, including the arc points set aside at the
  // start.
  for (gobject* o : aside) SetSelected(o, true);
  RebuildSelection();
}

}  // namespace geomapp
