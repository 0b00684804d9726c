// Folder plot/fieldgraph: the model of the Differential Equation Graph,
// shared with the applications that trace through it. The equation lists
// (graph_list), the initial conditions (initial_conditions), the Cash-Karp
// integrator (field_solver) and the graph object (field_graph) that owns
// them. It calls the plot framework, the algebra kernel's expression
// handles, the object stream and the shell's busy state; no application.
//
// VFieldGraph: the drawable object of the Differential Equation Graph. It
// owns the three equation lists (direction field, phase plane, system) of
// which one is current, the initial conditions and the field settings,
// computes the solution curves through the integrator and fills and
// applies the 120-byte view record of the window's zoom history.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "geometry/math/obcd_point.h"
#include "geometry/math/obcd_range.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/type_codes.h"
#include "plot/fieldgraph/field_solver.h"
#include "plot/fieldgraph/graph_list.h"
#include "plot/fieldgraph/initial_conditions.h"
#include "plot/framework/graphs/graph.h"

class QVReadFile;
class QVWriteFile;
class TZWorldWindow;
class gobject;

// The view record: the settings a view of the graph consists of.
struct FieldViewRecord {
  int32_t xAxisVar = 1;
  int32_t yAxisVar = 2;
  int32_t kind = -1;
  OBCDRange xRange;
  OBCDRange yRange;
  OBCD startValue{};
  OBCD rangeStart{};
  OBCD rangeEnd{};
  int32_t fieldMarkStyle = 1;
  int32_t unitVectors = 0;
  int32_t fieldVisible = 1;
  int32_t gridCount = 12;
  int32_t solutionDirection = 0;
  int32_t independentVar = 1;

  FieldViewRecord() = default;
  // GetViewSettings of the graph.
  explicit FieldViewRecord(class VFieldGraph& graph);
  int32_t EffectiveXAxisVar() const { return kind == 1 ? independentVar : xAxisVar; }
  bool NeitherAxisShowsIndependent() const {
    return EffectiveXAxisVar() != independentVar && yAxisVar != independentVar;
  }
};
static_assert(sizeof(FieldViewRecord) == 120);

// Colours of the field's segments and arrowheads, and of the start marks.
inline constexpr uint16_t kFieldSegmentColour = 0x0660;
inline constexpr uint16_t kFieldMarkColour = 0xF99B;

// The arrowhead of a segment in the direction (dx, dy): 0 to 8, 45 degrees
// apart counterclockwise from the right (8 is 0 again); -1, no arrowhead,
// for a zero or undefined direction.
int32_t FieldArrowheadIndex(const OBCD& dx, const OBCD& dy);

// The version of the stored form the graph writes.
inline constexpr uint16_t kFieldStoredVersion = 20;
// The largest number of equations a list keeps, and of field cells a side.
inline constexpr int32_t kFieldMaxEquations = 10;
inline constexpr int32_t kFieldMaxCells = 40;
// The function graphs over the field, by their geometry type codes.
inline constexpr uint32_t kFieldObjectFunction = gtype::kFunction;
inline constexpr uint32_t kFieldObjectPolar = gtype::kPolarFunction;
inline constexpr uint32_t kFieldObjectParametric = gtype::kParametricCurve;

// [−7.7, 7.7] and [−4.6, 4.6].
OBCDRange DefaultXRange();
OBCDRange DefaultYRange();
// A view scale a window can take: a non-zero finite number.
bool FieldScaleUsable(const OBCD& v);

class VFieldGraph : public Graph {
 public:
  VFieldGraph();
  // The settings, lists, ranges and overlays; no conditions, no caches.
  VFieldGraph(const VFieldGraph& other);
  VFieldGraph& operator=(const VFieldGraph&) = delete;
  ~VFieldGraph() override;

  Graph* Clone() const override { return new VFieldGraph(*this); }
  virtual bool IsDrawable() { return false; }
  // ---- drawing (field_drawing.cpp) ----
  // The field, the curves of the active conditions, then the report of a
  // computation error (Break in the status line, another code queued once
  // for the frame's error box).
  void Draw(TZWorldWindow& w) override;
  // The axes and grid, then Draw.
  virtual void Redraw(TZWorldWindow& w);
  // Shown, with field equations whose first (and a phase plane's second)
  // active equation is valid.
  bool CanShowFieldValues();
  OBCD FieldColumnWidth() const;
  OBCD FieldRowHeight() const;
  // The field at a point: u from the first active equation, v from a
  // phase plane's second (left as it was otherwise).
  void FieldVector(const OBCDPoint& point, OBCD& u, OBCD& v);
  // Only with a complete cache: p onto the nearest cell centre and the
  // field there (v 0 for a direction field).
  bool SnapToFieldGrid(OBCDPoint& p, OBCDPoint& value);
  // Evaluates (or takes from the cache) and draws the field.
  void DrawField(TZWorldWindow& w);
  void DrawFieldSegment(TZWorldWindow& w, const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2);
  // A disc at every active condition's start (a ring when picked there).
  void DrawICMarks(TZWorldWindow& w);
  // Status line field 1 while this application or Picture Plot is active.
  void SetGraphStatusText(const char* text);

  // ---- equation lists ----
  bool SetKind(int32_t kind);
  int32_t GetKind() const { return currentList != nullptr ? currentList->Kind() : -1; }
  VGraphList* CurrentList() const { return currentList; }
  bool SetEquation(int32_t index, const QVExpression& e);
  void SetEquationActive(int32_t index, bool on);
  bool DeleteEquation(int32_t index);
  bool EquationActive(int32_t index);
  VGraphEquation* EquationAt(int32_t index);
  bool HasSecondEquation() const;
  bool HasSomethingToDraw();
  bool SetXAxisVar(int32_t v);
  bool SetYAxisVar(int32_t v);
  bool SetIndependentVar(int32_t v);
  bool SetRange(const OBCD& start, const OBCD& a, const OBCD& b);
  void RangeStart(OBCD& out) const;
  void RangeEnd(OBCD& out) const;
  QVExpression IndependentVarExpression();
  QVExpression DependentVarExpression(int32_t i);
  // The variables on the axes as expressions, parsed once for each name
  // (the direction field evaluates its equations at every grid cell).
  const QVExpression& XAxisVarExpression();
  const QVExpression& YAxisVarExpression();

  // ---- conditions ----
  int32_t ConditionCount();
  IC* ConditionAt(int32_t index);
  void AddIC(const OBCD& x, const OBCD& y, bool draw);
  void AddConditionObject(IC* ic, bool draw);
  int32_t GetConditionValue(int32_t index, int32_t component, OBCD& out);
  int32_t SetConditionValue(int32_t index, int32_t component, const OBCD& v);
  int32_t GetICStart(int32_t index, OBCD& x, OBCD& y);
  int32_t SetConditionStart(int32_t index, const OBCD& x, const OBCD& y);
  void SetConditionActive(int32_t index, bool on);
  uint8_t ConditionStyle(int32_t index);
  void SetConditionStyle(int32_t index, uint8_t style);
  bool DeleteCondition(int32_t index);
  void ClearConditions();
  bool PurgeConditions();
  void EndPicking();
  int32_t PickStartPoint(const OBCDRect& box);
  int32_t CurvePointCount(int32_t index);
  bool GetCurvePoint(OBCDPoint& out, int32_t index, int32_t point);
  bool NearestCurvePoint(OBCDPoint& target, int32_t& curve, int32_t& point, bool oneCurve, bool inPixels);
  void UpdateConditionAxes();

  // ---- field settings and recomputation ----
  void SetArrows(bool on) { fieldMarkStyle = on ? 1 : 0; }
  bool HasArrowheads() const { return fieldMarkStyle == 1 || fieldMarkStyle == 2; }
  void SetUnitVectors(bool on) { unitVectors = on ? 1 : 0; }
  bool UnitVectorsOn() const { return unitVectors == 1; }
  void MarkChanged();
  void MarkAllDirty();
  void ClearCaches();
  void ResetCurves();
  void ResetComputations(bool all);

  // ---- view record ----
  void GetViewSettings(FieldViewRecord& out);
  void ApplyViewSettings(const FieldViewRecord& record);

  // ---- stored form (field_graph_stream.cpp) ----
  // The body of the document's stored form, in the current version (the
  // view's scales and origin are taken into the saved view first when they
  // are usable).
  void WriteBody(QVWriteFile& file);
  // The body of a document of the given version (0 to kFieldStoredVersion).
  // Damaged values are brought into their limits: at most 10 equations a
  // list, 1 to 40 field cells a side, known styles and directions.
  void ReadBody(QVReadFile& file, uint16_t version);

  // ---- function graphs over the field (field_graph_objects.cpp) ----
  // The object at index when it is a function, polar or parametric graph.
  gobject* GraphObjectAt(int32_t index);
  // A drawable graph takes the place of the last blank graph among the
  // first ten entries (drawn, the blank deleted) or goes at the end; the
  // list owns it. False, and the graph deleted, when it cannot be drawn.
  bool AddGraphObject(gobject* g);
  // A function whose formula is usable; a polar or parametric graph whose
  // range ends are finite and whose formulas are usable.
  static bool IsDrawableGraphObject(const gobject* g);
  // No definition text (null and other types count as empty).
  static bool HasEmptyDefinition(const gobject* g);
  bool HasDrawableGraphObject();
  // The nearest point of the shown graphs to p (the first at the smallest
  // distance): p becomes it, index the object's entry, point 0.
  bool NearestGraphObject(OBCDPoint& p, int32_t& index, int32_t& point);
  // The shown graphs drawn (those that cannot be drawn are switched off).
  void DrawGraphObjects(TZWorldWindow& w);

  // ---- solution curves (field_curves.cpp) ----
  bool ComputeSolutionCurve(TZWorldWindow* world, const OBCDArray& startValues, FieldCurveArrays curve);
  void ComputeICCurve(TZWorldWindow* world, ICList& list, int32_t index);
  void ComputeAllCurves(TZWorldWindow* world, ICList& list);

  TZWorldWindow* view = nullptr;
  // The function graphs drawn over the field.
  gob_list graphObjects;
  VGraphDField* fieldList;
  VGraphPPlane* planeList;
  VGraphList* systemList;
  VGraphList* currentList;
  ICList conditions;
  int32_t solutionDirection = 0;
  int32_t fieldColumns = 12;
  int32_t fieldRows = 12;
  int32_t axesSetting = 2;
  uint8_t fieldVisible = 1;
  uint8_t unitVectors = 0;
  uint8_t fieldMarkStyle = 1;
  OBCD maxLength{};
  int32_t cacheSize = 0;
  std::unique_ptr<OBCD[]> cacheU;
  std::unique_ptr<OBCD[]> cacheV;
  OBCD savedViewScale[2]{};
  OBCDPoint savedViewOrigin;
  // A view kept on the other screen (its scales, origin and ranges) while
  // it is shown widened to this one's aspect as shownX, shownY: as long as
  // the shown ranges stay, the kept view is what is written, so that
  // turning back shows it again.
  struct KeptView {
    OBCD scales[2]{};
    OBCDPoint origin;
    OBCDRange x, y, shownX, shownY;
  };
  std::optional<KeptView> keptView;
  int32_t lastError = 0;
  int32_t reportErrors = 1;
  uint8_t fieldDirty = 1;
  uint8_t curvesDirty = 1;
  // The cells evaluated by the last DrawField (0 when the cache served).
  int32_t fieldEvaluations = 0;
  // The route of the right sides for a lone dependent variable (see
  // VFieldSolver::bindTogether): bound together with the independent one,
  // which gives the same points as substituting it first at a fraction of
  // the cost (the kernel's substitution copies and rebuilds the expression
  // at every stage of every step).
  bool bindTogether = true;

 private:
  // A variable's expression kept with the name it was parsed from.
  struct ParsedVariable {
    std::string name;
    QVExpression expression;
    const QVExpression& Of(const QVString& variable);
  };
  ParsedVariable xAxisVariable_, yAxisVariable_;
  // The kind of the current list given to the conditions, and its axis
  // components: conditions typed in the editor before the list had its
  // equations would otherwise keep the components of an empty list and
  // start (and be drawn and dragged) on the wrong component.
  void SyncConditionKind() {
    conditions.SetKind(GetKind());
    UpdateConditionAxes();
  }
  // State 1, the range of the axis that does not show the independent
  // variable's, and the curve drawn at once when asked.
  void FinishAddedCondition(int32_t index, bool draw);
  bool IsPhasePlaneField() const;
  bool FieldCacheComplete() const;
  // Whether the cache is keyed by w's scales and origin; stores them.
  bool FieldCacheValid(TZWorldWindow& w);
  // A new condition at the end whose components are all undefined.
  bool AppendUndefinedCondition();
  bool IndependentOnX() const;
  bool IndependentOnY() const;
};
