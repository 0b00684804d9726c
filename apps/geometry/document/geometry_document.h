// Folder apps/geometry/document: one drawing of the Geometry application as
// data. It calls the engine (geometry/objects, geometry/constraints), the
// selections (geometry/selection), the view's names and animations
// (apps/geometry/view), the framework's document and the shell's setup.
//
// GeometryDocument: the engine with every object and relation of the
// drawing, its automatic names, its animation list, the current selection,
// the drawing's Geometry Format settings (taken from the calculator's setup
// and given back to it), the style of new objects, the view rectangle, the
// measurement slider's settings and one undo point that undo and redo swap.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "apps/geometry/view/geometry_animation_list.h"
#include "apps/geometry/view/geometry_name_generator.h"
#include "framework/documents/qv_document.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/obcd_point.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/geometry_selection.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/selection/geometry_object_selector.h"
#include "geometry/selection/selection_host.h"
#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

class LMORef;
class QVClipboard;
class QVObjectFactory;
class gbasic_geomobj;
class gcircle;
class gline;
class gobject;
class gpoint;
class gsegment;
class gtransform;
struct OBCDLine;

namespace geomapp {

// The style given to new objects: colour, thickness (1 to 4 by the
// thickness steps), line style, fill colour (254: no fill) and fill level.
struct GeometryStyle {
  uint16_t colour = 0;
  uint16_t thickness = 1;
  uint16_t lineStyle = 0;
  uint16_t fill = 254;
  uint16_t fillLevel = 1;
  bool operator==(const GeometryStyle&) const = default;
};

// The colour that an image of a transformation takes after the colour c of
// its source: 0 → 1632 → 25407 → 2047 → 63878 → 65504 → 63899 → 0; 254 and
// 255 are kept, any other value gives 0.
uint16_t NextCycleColour(uint16_t c);

class GeometryDocument : public QVDocument, public GeometrySelectionHost {
 public:
  static constexpr uint32_t kTypeId = 206;
  static constexpr uint16_t kVersion = 12;
  // The slider kinds: angle, supplementary angle, length, radius.
  static constexpr int kSliderKinds = 4;
  static constexpr uint32_t kAllObjectKinds = 511;
  // The option bit of filled shapes.
  static constexpr uint16_t kFilledBit = goption::kStored3;

  GeometryDocument();
  ~GeometryDocument() override;

  // The drawing's stored form (geometry_document_stream.cpp): the head and
  // children, the settings, the names, the engine's two lists and the
  // animation list; files before version 10 are converted as they are read.
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t TypeId() const override { return kTypeId; }
  uint16_t Version() const override { return kVersion; }
  constraint_engine& Engine() override { return engine; }

  // Every command that changes the drawing calls it first.
  virtual void SaveUndoPoint();
  virtual QVObjectFactory* CreateObjectFactory();
  // The selector over the drawing's objects with the document's mask, and
  // the current selection made anew from the selected objects.
  virtual geomsel::GeometryObjectSelectorRef MakeSelector();
  virtual void RebuildSelection();

  void ResetToDefaults();
  // Undo and redo: the engine, the removed traces and the style swap.
  void SwapUndo();
  // Every object goes (an undo point first).
  void Clear();

  // The setup's Geometry Format fields (0 number format, 1 length unit, 2
  // measure angle, 3 function angle, 4 axes, 5 grid).
  void LoadFormatFromSetup();
  void StoreFormatToSetup();
  void StoreAxesToSetup();
  void SnapshotSetupFormat(bool force);
  void RestoreSetupFormat();
  // 0 to 4: the axes as the view applies them.
  uint32_t ViewAxesSetting() const;
  void SetGridMode(uint32_t mode);

  void SetViewRect(const OBCDRect& rect) { viewRect = rect; }
  void GetViewRect(OBCDRect* out) const { *out = viewRect; }

  // Over the selected objects (all of them where asked).
  void SetVisibility(bool shown);
  void ShowAll();
  void SetNamesShown(bool shown, bool all);
  void StepThickness(int32_t step, bool includeUnselected);
  void SelectAll(bool on);
  void SelectAllMarks();
  void DeselectAllMarks();
  uint32_t ToggleFilled();
  uint32_t CountSelected() const;
  uint32_t CountSelectedExceptPoints() const;
  uint32_t CommonSelectionNumberFormat(int32_t* format, int32_t* digits, bool* same, bool includeUnselected) const;
  bool SetSelectionNumberFormat(int32_t format, int32_t digits, bool includeUnselected);
  void MarkMeasurementSources();

  void ApplyCurrentStyle(gobject* object) const;
  // A point with the current style, not yet in the engine.
  gpoint* MakePointAt(const OBCDPoint& at) const;

  // What a file before version 10 read gives its objects: the screen
  // positions of texts doubled (y also moved down by 24; 16 bits saturate),
  // thickness 2 and 4 made 3 and 5, and arc sides of polygons unfilled.
  void ConvertBeforeVersion10();

  // ---- construction operations (document_constructions.cpp) ----
  // The makers: styled objects, not yet in the engine (vectors and rays
  // show their names).
  virtual gline* MakeLine(const OBCDLine& line);
  virtual gsegment* MakeSegment(gpoint* a, gpoint* b);
  virtual gcircle* MakeCircle(gpoint* centre, gpoint* rim);
  virtual gsegment* MakeVector(gpoint* a, gpoint* b);
  virtual gsegment* MakeRay(gpoint* a, gpoint* b);
  // The objects a typed or pasted text describes (a line, conic, graph,
  // point or list of points) added to the engine, unsolved; false when the
  // text describes none.
  virtual bool CreateFromText(const char* text);
  // The nearest grid point when the grid is on and the tolerance below the
  // grid step, else in each coordinate the nice centre of the tolerance's
  // range around it.
  OBCDPoint SnapPosition(const OBCDPoint& at, const OBCD& tolerance) const;
  // A styled point at the position, named (kind 2) when asked, in the engine.
  gpoint* CreateNamedPoint(const OBCDPoint& at, bool named);
  // An on-curve relation for curves, an incidence for the others.
  void ConstrainPointOnObject(gpoint* point, gobject* object);
  // What a tap at the position would take (geomsel's pick result): a point
  // there, else one object or the two crossing there (within pick).
  int32_t FindSnapCandidates(const OBCDPoint& at, const OBCD& pick, gobject** first, gobject** second);
  // The point under the position, else a new snapped one on the object (or
  // the two crossing objects) under it.
  gpoint* FindOrCreatePoint(const OBCDPoint& at, const OBCD& pick, const OBCD& snap, bool* created, bool named);
  gpoint* CreatePointAt(const OBCDPoint& at, const OBCD& pick, const OBCD& snap);
  // The drawing's points with their places, taken before a construction.
  using KeptPlaces = std::vector<std::pair<gpoint*, OBCDPoint>>;
  KeptPlaces PlacesOfPoints() const;
  // Solves the drawing with a new construction's points so that a
  // construction on objects that do not meet leaves every kept point where
  // it was and its own points undefined (the engine's result).
  uint32_t SolveKeepingPlaces(const KeptPlaces& kept);
  // Constructions between world positions: the new object, or the one point
  // when both positions give the same point.
  gobject* MakeSegmentBetween(const OBCDPoint& a, const OBCDPoint& b, const OBCD& pick, const OBCD& snap);
  gobject* MakeRayBetween(const OBCDPoint& a, const OBCDPoint& b, const OBCD& pick, const OBCD& snap);
  gobject* MakeVectorBetween(const OBCDPoint& a, const OBCDPoint& b, const OBCD& pick, const OBCD& snap);
  gobject* MakeLineThrough(const OBCDPoint& a, const OBCDPoint& b, const OBCD& pick, const OBCD& snap);
  gobject* MakeCircleThrough(const OBCDPoint& centre, const OBCDPoint& rim, const OBCD& pick, const OBCD& snap);
  // Moves the selection by to − from; false when the drawing could not be
  // solved and the move was taken back.
  bool MoveSelection(const OBCDPoint& from, const OBCDPoint& to, const OBCD& tolerance);
  void MoveSingleObject(gobject* object, const OBCDPoint& vector, const OBCD& tolerance);

  // The relation and curve makers (not yet in the engine, unless said).
  virtual gobject* MakeIncidence(gobject* a, gobject* b);
  virtual gobject* MakeTangency(gobject* a, gobject* b);
  // The tangent line to the curve at the position: a named point there on
  // the curve, a free line through it and the tangent tie, all in the engine.
  virtual gobject* MakeTangentAtPosition(gobject* curve, const OBCDPoint& at, const OBCD& pick, const OBCD& snap);
  virtual gobject* MakeCurveTangent(gobject* curve, gobject* point, gobject* line);
  virtual gobject* MakeOnCurve(gobject* point, gobject* curve);
  virtual gobject* MakeMidpoint(gobject* point, gobject* a, gobject* b);
  virtual gobject* MakePerpendicularBisector(gobject* a, gobject* b);
  virtual gobject* MakeAngleBisector(gobject* a, gobject* b, int32_t side);
  // The reflection in the line with its definition relation, in the engine.
  virtual gtransform* MakeReflection(gobject* line);
  // The ellipse of the centre and the ends of its two axes.
  virtual gobject* MakeEllipse3Points(gpoint* centre, gpoint* axis1, gpoint* axis2);
  virtual gobject* MakeAnimation(gobject* point, gobject* path);
  // Kind 0 an ellipse, 1 a hyperbola (foci a and b, c on the curve); the
  // parabola of the directrix line and the focus.
  virtual gobject* MakeCentralConic(gpoint* a, gpoint* b, gpoint* c, uint32_t kind);
  virtual gobject* MakeCentralConicFromLine(gline* line, gpoint* point);
  // The tangent line to the curve through its point, in the engine (solved).
  virtual gobject* MakeTangentThrough(gobject* curve, gpoint* point);
  // The tangent at the position exactly (the point is not snapped).
  gobject* CreateTangentAt(gobject* curve, const OBCDPoint& at);
  // The object's position becomes the point; its hot links learn it changed.
  void PlaceObjectAt(gbasic_geomobj* object, const OBCDPoint& at);
  // Constructions of curves between world positions: an arc of centre a
  // from b to c (null when that arc stands already), an ellipse of centre a
  // through b and c, a conic of the foci a and b through c.
  gobject* MakeArcThrough(const OBCDPoint& a, const OBCDPoint& b, const OBCDPoint& c, const OBCD& pick,
                          const OBCD& snap);
  gobject* MakeEllipseThrough(const OBCDPoint& a, const OBCDPoint& b, const OBCDPoint& c, const OBCD& pick,
                              const OBCD& snap);
  gobject* MakeCentralConicThrough(const OBCDPoint& a, const OBCDPoint& b, const OBCDPoint& c, uint32_t kind,
                                   const OBCD& pick, const OBCD& snap);
  // The parabola of the directrix through a and b and the focus c.
  gobject* MakeParabolaThrough(const OBCDPoint& a, const OBCDPoint& b, const OBCDPoint& c, const OBCD& pick,
                               const OBCD& snap);

  // The selector accesses (each on a selector of its own): the number of
  // selected objects with the first two, what lies in a pick region, the
  // object picked in a region, and every selected object in list order.
  uint32_t HitTestSelection(gobject** first, gobject** second);
  int32_t PickAtRegion(const OBCDRect& region, gobject** first, gobject** second);
  gobject* PickObject(const OBCDRect& region, int32_t arg);
  template <typename Fn>
  void ForEachSelected(Fn fn) const { ForEachObject(true, fn); }

  // A measurement of the current selection of the kind (a measurement
  // code), captioned, in the engine (at the world position when given);
  // null without a selection.
  gobject* MakeMeasurement(uint16_t kind, uint32_t attachment, const QVString& caption, bool saveUndo,
                           const OBCDPoint* at = nullptr);
  // A 2D annotation holding the math object, in the engine.
  gobject* MakeAnnotation(const LMORef& math, const OBCDPoint& at);
  // Copies of the selected objects and of what they carry along, into the
  // list.
  void CopySelectionToClipboard(gob_list* out);
  // Pastes copies of the list's selected objects (and what they carry
  // along) into the drawing, shifted by the offset when they come from this
  // same drawing, with fresh names (named points, vectors, named
  // measurements, expressions); the copies become the selection and the
  // drawing is solved. The number of objects pasted.
  virtual uint32_t PasteObjects(gob_list* objects, bool sameDocument, const OBCDPoint& offset);
  // A clipboard's content pasted by its first format that applies: typed
  // keys (12) nothing; geometry objects (4) by PasteObjects with the
  // position as offset; math input (1) and text (0) through CreateFromText,
  // else as an annotation at the position (math input of a grid or subarray
  // makes nothing). False when nothing was made. Not solved for texts.
  bool PasteFromClipboard(QVClipboard* clipboard, const OBCDPoint& position);
  // The one object a clipboard stands for: the only selected object of
  // geometry objects, else the object its text describes (a new one, in no
  // engine); null when none.
  gobject* ObjectFromClipboard(const QVClipboard* clipboard, bool functionForm);
  // The selected objects deleted, selected angle measurements with their
  // partners; nothing stays selected.
  void DeleteSelected();
  // Every relation and animation removed, the pins released.
  void ClearConstraints();
  void DuplicateSelectionShifted(const OBCD& dx, const OBCD& dy, const OBCD& tolerance);
  // The image of every selected object but the reference under the
  // transformation, in the cycled colours; the images become the selection
  // of a polygon's image.
  void ApplyTransformToSelection(gtransform* transformation, gobject* reference);
  // A named expression of the text ("EXPR=" its caption) with the number
  // format of new objects, in the engine; null when the text is refused.
  gobject* MakeExpression(const char* text, const OBCDPoint& at);
  // A 2D text of the linear text, in the engine.
  gobject* MakeTextAnnotation(const char* text, const OBCDPoint& at);
  // The union of the selected objects' bounds; false when none has one.
  bool SelectedObjectsBounds(OBCDRect* out);

  // The drawing's objects in their order (relations included).
  gob_list& Objects() { return engine.userObjects; }

  constraint_engine engine;
  NameGenerator* nameGeneratorRef = nullptr;
  GeometryNameGenerator nameGenerator;
  GeometryAnimationList animationList{GeometryAnimationList::kBackAndForth};
  GeometrySelectionRef selection;
  OBCD gridStep{};
  uint8_t gridOn = 0;
  uint32_t gridMode = 2;
  uint32_t axesMode = 0;
  uint16_t measureAngle = 0;
  uint16_t functionAngle = 0;
  uint32_t numberFormat = 0;
  uint32_t lengthUnit = 0;
  int32_t newFormatKind = -1;
  int32_t newFormatDigits = -1;
  OBCD sliderValue{};
  OBCD sliderMin[kSliderKinds] = {};
  OBCD sliderMax[kSliderKinds] = {};
  OBCD sliderStep[kSliderKinds] = {};
  int16_t sliderInfo[4] = {};
  uint32_t sliderBarShown = 0;
  uint8_t savedFormatValid = 0;
  // Setup fields 0, 2, 3, 4, 5, 1, in that order.
  uint8_t savedFormat[6] = {};
  OBCDRect viewRect;
  uint8_t writeChildren = 1;
  uint32_t selectorMask = kAllObjectKinds;
  GeometryStyle currentStyle;
  GeometryStyle undoStyle;
  // Set by the first change to the drawing (SaveUndoPoint).
  uint8_t changedByUser = 0;
  // Counts the undo points taken, so that a window showing the drawing
  // sees that an edit took one.
  uint32_t undoPoints = 0;
  // Set when a stored animation could not be placed, and when names changed
  // (neither is stored).
  uint8_t animationError = 0;
  uint8_t namesChanged = 0;
  // The stored reserved word (1 unless a file says otherwise).
  uint32_t reservedWord = 1;

 private:
  // The carried-along marks made anew from the selected objects.
  void RecomputeCarriedMarks();
  // The new object with the current style.
  template <typename T>
  T* Styled(T* made) const {
    ApplyCurrentStyle(made);
    return made;
  }
  void ReadBody(QVReadFile& file, uint16_t version);
  template <typename Fn>
  void ForEachObject(bool selectedOnly, Fn fn) const;
};

template <typename Fn>
void GeometryDocument::ForEachObject(bool selectedOnly, Fn fn) const {
  gob_iterator it;
  const gob_list& list = engine.userObjects;
  for (gobject* o = list.First(it); o != nullptr; o = list.Next(it))
    if (!selectedOnly || o->IsMarked()) fn(o);
}

}  // namespace geomapp
