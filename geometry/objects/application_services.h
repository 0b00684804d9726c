// What the geometry engine holds of the Geometry application: the listener
// of figure-wide transforms, the name generator, the selections that
// measurements keep (a registry of selection classes by kind behind
// ReadSelection and WriteSelection), the graphability test of formulas and
// the drag record with its snapping hook. The application derives from these
// and installs its own; the defaults here serve tests and the other
// applications.
#pragma once

#include <cstdint>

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

// The document's generator of object names.
class NameGenerator {
 public:
  virtual ~NameGenerator() = default;
  virtual QVString NextName() = 0;
  // The name may be given again.
  virtual void ReleaseName(const QVString& name) = 0;
};

// The name generator of an engine (null without one).
NameGenerator* EngineNameGenerator(constraint_engine* engine);

// A selection of one, two or many objects, counted by GeometrySelectionRef.
class GeometrySelection {
 public:
  virtual ~GeometrySelection() = default;
  virtual OBCD* GetValue(OBCD* out, int32_t index) = 0;
  virtual void SetValueIndex(int32_t index) { valueIndex = index; }
  virtual QVString* GetText(QVString* out, int32_t index) = 0;
  virtual OBCDPoint* GetPointValue(OBCDPoint* out, int32_t index) = 0;
  virtual bool IsNumber() const { return false; }
  virtual bool IsPoint() const { return false; }
  virtual uint32_t GetKind() const = 0;
  // Null past the last object.
  virtual gobject* GetObject(int32_t i) const = 0;
  // The single selected object's doomed bit; false otherwise.
  virtual bool IsDoomed() const;
  virtual void Write(QVWriteFile& file) = 0;
  virtual void Read(QVReadFile& file) = 0;
  // The owner list of a multi-polygon selection (none for the others).
  virtual gob_list* GetOwnerList() const { return nullptr; }
  virtual void SetOwnerList(gob_list*) {}

  int32_t valueIndex = 0;
  uint32_t refCount = 0;
};

class GeometrySelectionRef {
 public:
  GeometrySelectionRef() = default;
  explicit GeometrySelectionRef(GeometrySelection* selection);
  GeometrySelectionRef(const GeometrySelectionRef& other);
  GeometrySelectionRef& operator=(const GeometrySelectionRef& other);
  ~GeometrySelectionRef();
  GeometrySelection* Get() const { return selection_; }

 private:
  void Release();
  GeometrySelection* selection_ = nullptr;
};

// The makers of the selection classes by kind (1 … 25); the application
// registers its classes. An unknown kind makes nothing.
using GeometrySelectionMaker = GeometrySelection* (*)();
void RegisterSelectionKind(uint32_t kind, GeometrySelectionMaker maker);
// The kind word, then the selection's own Write.
void WriteSelection(GeometrySelection* selection, QVWriteFile& file);
// The kind word, then a new selection of that kind reads itself; null for a
// kind without a class (the stream gets error 1509).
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
