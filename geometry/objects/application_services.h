// What the geometry engine holds of the Geometry application: the listener
// of figure-wide transforms, the name generator, the selections that
// measurements keep (a registry of selection classes by kind behind
// ReadSelection and WriteSelection), the graphability test of formulas and
// the drag record with its snapping hook. The application derives from these
// and installs its own; the defaults here serve tests and the other
// applications.
#pragma once

#include <cstdint>

#include "geometry/objects/geometry_selection.h"
#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

class QVReadFile;
class QVWriteFile;
class QVExpression;
class constraint_engine;
class gob_list;
class gobject;
struct OBCDPoint;
struct OBCDTransform;

// The engine's listener: told each transform applied to the whole figure.
class transform_event_handler {
 public:
  virtual ~transform_event_handler() = default;
  virtual void OnTransform(const OBCDTransform& transform) = 0;
};

// The document's generator of object names: the next name of a sequence,
// the release of a name whose object went (the most recent name may be given
// again), a reset, and the stored form. The base does nothing in any of them.
class NameGenerator {
 public:
  virtual QVString NextName() { return QVString(); }
  virtual void ReleaseName(const QVString&) {}
  virtual void Reset() {}
  virtual ~NameGenerator() = default;
  virtual void Write(QVWriteFile&) {}
  virtual void Read(QVReadFile&) {}
};

// The name generator of an engine (null without one).
NameGenerator* EngineNameGenerator(constraint_engine* engine);

// The makers of the selection classes by kind (1 … 25); the application
// registers its classes. An unknown kind makes nothing.
using GeometrySelectionMaker = GeometrySelection* (*)();
void RegisterSelectionKind(uint32_t kind, GeometrySelectionMaker maker);
// The kind word, then the selection's own Write; without a selection, kind
// 0 and a zero code word.
void WriteSelection(GeometrySelection* selection, QVWriteFile& file);
// The kind word, then a new selection of that kind reads itself. Null for
// kinds that have no selection: kind 0 (the code read and dropped), 11 and
// 20 (nothing more read), 26 until its class registers (its code and two
// object references read and dropped); any other kind without a class
// marks the stream damaged (1509).
GeometrySelection* ReadSelection(QVReadFile& file);

// Whether an expression can be the formula of a function graph; the default
// asks whether it has a tree.
using IsGraphableExpressionFn = bool (*)(const QVExpression& expression);
void SetIsGraphableExpressionHook(IsGraphableExpressionFn hook);
bool IsGraphableExpression(const QVExpression& expression);

// A drag: two leading words, the start and current positions and the value
// that snapping uses.
struct GeometryDragRecord {
  uint32_t word0 = 0;
  uint32_t word1 = 0;
  OBCD startX{};
  OBCD startY{};
  OBCD currentX{};
  OBCD currentY{};
  OBCD snap{};
};

// The displacement the document allows (its snapping); the default keeps it.
using AdjustDragDisplacementFn = OBCDPoint (*)(void* document, const OBCDPoint& displacement, const OBCD& snap);
void SetAdjustDragDisplacementHook(AdjustDragDisplacementFn hook);
OBCDPoint AdjustDragDisplacement(void* document, const OBCDPoint& displacement, const OBCD& snap);
