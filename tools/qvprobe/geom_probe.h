// Shared pieces of `qvprobe geom`: the reader of one line's arguments, the
// text forms of values, the probe's state (the current rectangle and the
// named transforms, the loose objects) and the tables of operations, one a file by concern.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/math/obcd_transform.h"
#include <memory>

#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/gob_list.h"

class TZWorldWindow;
class gpoint;
class gtransform;
struct ProbeView;

namespace geomprobe {

// The words after an operation's name, read in turn. A word that does not
// parse records the first error; reading goes on with zero values so that a
// handler need not test each read.
class Reader {
 public:
  explicit Reader(std::vector<std::string> words) : words_(std::move(words)) {}
  OBCD Number();
  int32_t Integer();
  std::string Word();
  OBCDPoint Point() { return {Number(), Number()}; }
  OBCDLine Line() { return {Number(), Number(), Number()}; }
  OBCDCircle Circle() { return {Number(), Number(), Number()}; }
  size_t Remaining() const { return next_ < words_.size() ? words_.size() - next_ : 0; }
  const std::string& Error() const { return error_; }
  void Fail(const std::string& error) {
    if (error_.empty()) error_ = error;
  }

 private:
  const std::string* Next();
  std::vector<std::string> words_;
  size_t next_ = 0;
  std::string error_;
};

struct State {
  OBCDRect rect;
  bool hasRect = false;
  std::map<std::string, OBCDTransform> transforms;
  // The loose geometry objects: the list holds them, the labels name them.
  gob_list objects;
  std::map<std::string, gobject*> labels;
  // The figure: one engine; its objects are labelled by their names.
  std::unique_ptr<constraint_engine> figure = std::make_unique<constraint_engine>();
  int32_t docVersion = 12;
  // The view of `view`, `draw` and `snapshot` (geom_view_ops.cpp).
  std::shared_ptr<ProbeView> view;
};

// The `qvprobe bcd` text of a number; "X,Y"; "A,B,C"; "CX,CY,R";
// "XMIN,XMAX,YMAX,YMIN"; calculator text as UTF-8.
std::string Text(const OBCD& x);
std::string Text(const OBCDPoint& p);
std::string Text(const OBCDLine& l);
std::string Text(const OBCDCircle& c);
std::string Text(const OBCDRect& r);
std::string Utf8(const char* calcText);

// An operation: reads its arguments and returns its output line (without
// the line end); an empty result with an error recorded prints the error.
struct Op {
  const char* name;
  std::string (*run)(Reader& r, State& s);
};

// The tables: values, lines, points and texts; rectangles and transforms;
// conics, solvers, circles from conditions and window tests.
const std::vector<Op>& ValueOps();
const std::vector<Op>& TransformOps();
const std::vector<Op>& ConicOps();
// Geometry objects: create, set, join, list, undo, write and read back.
const std::vector<Op>& ObjectOps();
// Figures: points, relations, solving, dragging, undo, write and read.
const std::vector<Op>& FigureOps();

// Figure lines shared by the figure's tables: the object labelled by the
// next word (an error recorded when none), its line (`LABEL point ...`,
// `LABEL segment defined=D a=A b=B c=C` …) and its class word.
gobject* FigureFindLabel(Reader& r, State& s);
// The same for a point (an error recorded for another object).
gpoint* FigureFindPoint(Reader& r, State& s);
std::string FigureObjectLine(gobject* o);
std::string FigureClassWord(const gobject* o);
// Lines, segments, vectors, rays, points on them, the construction choice;
// the view that draws the figure and its PNG snapshot.
const std::vector<Op>& LineOps();
// Circles, arcs and polygons: made on points, sized and measured.
const std::vector<Op>& CircleOps();
// Conics: by value, on three points, by foci, parabolas; equations, bounds.
const std::vector<Op>& EllipseOps();
// Ties: midpoints.
const std::vector<Op>& TieOps();
// Transformations of the figure and the images of its objects.
const std::vector<Op>& ImageOps();
// `LABEL CLASS defined=D` with the class's own parameters and `matrix=…`.
std::string FigureTransformLine(const gtransform* t);
const std::vector<Op>& ViewOps();
// Function graphs and annotations, and their figure lines (empty for
// another object).
const std::vector<Op>& GraphOps();
std::string FigureGraphLine(gobject* o);
// Measurements, expressions and congruence marks, and their figure lines.
const std::vector<Op>& MeasureOps();
std::string FigureMeasureLine(gobject* o);

// The world window of the probe's view (`view`); the view must exist.
TZWorldWindow* ProbeWorldWindow(State& s);

// The six numbers of a transform's two rows, comma-separated.
std::string MatrixEntries(const OBCDTransform& t);

}  // namespace geomprobe
