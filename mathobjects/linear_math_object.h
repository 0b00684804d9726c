// The natural-display formula tree: LinearMathObject, the base of every math
// object, with the fields all nodes share and the one table of virtual
// operations through which editors, drawing, text output and storage reach
// any node; LMORef, the counted reference through which nodes hold each
// other; MathPosition and MathRange, which address places inside a tree.
//
// Kind codes, not classes, tell objects apart: row-like means 1, 24 or 35,
// text-like 2 or 34.
#pragma once

#include <cstdint>

#include "framework/documents/counted_object.h"
#include "framework/qv_geometry.h"
#include "storage/objects/qv_string.h"

class LinearMathObject;
class LMOFunctional;
class MathTextStream;
class MathWindowQV;  // the math editor window laid out for (opaque here)
class QVWriteFile;
class TZWindow;
struct PegFont;

// Kind codes of GetKind (also the kind byte of the stored form).
enum : uint8_t {
  kLmoKindBase = 0,
  kLmoKindStoredRow = 1,
  kLmoKindString = 2,
  kLmoKindMultiLine = 24,
  kLmoKindNumber = 34,
  kLmoKindRow = 35,
};

inline bool IsRowLikeKind(uint8_t kind) {
  return kind == kLmoKindStoredRow || kind == kLmoKindMultiLine || kind == kLmoKindRow;
}
inline bool IsTextLikeKind(uint8_t kind) { return kind == kLmoKindString || kind == kLmoKindNumber; }

// A counted reference to a math object; an unset reference reads as the
// shared empty character run.
class LMORef : public QVCountedRef {
 public:
  LMORef() = default;
  explicit LMORef(LinearMathObject* object);
  LMORef(const LMORef&) = default;
  LMORef& operator=(const LMORef&) = default;

  // The object, or the shared empty one.
  LinearMathObject* Get() const;
  LinearMathObject* operator->() const { return Get(); }
  // The object held, null when none.
  LinearMathObject* Object() const;
  void Init(LinearMathObject* object);
  // The object when both references hold the same one, else null.
  LinearMathObject* SameObject(const LMORef& other) const;
};

// Caret: the cursor stands in object at index (0 .. the object's Length).
struct MathPosition {
  LMORef object;
  uint16_t index = 0;

  MathPosition() = default;
  MathPosition(const LMORef& o, uint16_t i) : object(o), index(i) {}
  void Clear() {
    object.Release();
    index = 0;
  }
  bool operator==(const MathPosition& o) const { return object.Raw() == o.object.Raw() && index == o.index; }
  void GetCaretLine(QVSegment& out) const;
  void GetCursorPoint(QVPoint& out) const;
};

// Positions from..to (from <= to) of one object.
struct MathRange {
  LMORef object;
  uint16_t from = 0;
  uint16_t to = 0;

  MathRange() = default;
  MathRange(const LMORef& o, int16_t a, int16_t b);
  void Clear() {
    object.Release();
    from = to = 0;
  }
  bool operator==(const MathRange& o) const {
    return object.Raw() == o.object.Raw() && from == o.from && to == o.to;
  }
  // True when unset; false in an object of Length 0; else from == to.
  bool IsCollapsed() const;
  void GetRect(QVRect& out) const;
  LMORef CopyContent() const;
  // The rectangle of one line of the range (a multi-line input has one a
  // line; any other object only line 0); *last tells whether it is the last.
  void GetSelectionRect(QVRect& out, int32_t line, bool* last) const;
  bool ContainsPoint(const QVPoint& p) const;
};

struct MathObjectCounts {
  uint32_t objects = 0;
  uint32_t characters = 0;
};

// Span arguments pack from in the low and to in the high 16 bits.
inline uint32_t MathSpan(uint16_t from, uint16_t to) { return static_cast<uint32_t>(from) | (static_cast<uint32_t>(to) << 16); }
inline uint16_t SpanFrom(uint32_t span) { return static_cast<uint16_t>(span & 0xFFFF); }
inline uint16_t SpanTo(uint32_t span) { return static_cast<uint16_t>(span >> 16); }

// Cursor directions and answers of MoveCursor.
enum : int { kMoveUp = 0, kMoveDown = 1, kMoveLeft = 2, kMoveRight = 3 };
enum : int { kMoved = 0, kAtEdge = 1, kNotHere = 2 };

class LinearMathObject : public QVCountedObject {
 public:
  LinearMathObject() = default;
  LinearMathObject(const LinearMathObject&) = delete;
  LinearMathObject& operator=(const LinearMathObject&) = delete;

  // Slots 0 to 39, in order.
  ~LinearMathObject() override;
  virtual uint8_t GetKind() const { return kLmoKindBase; }
  virtual void MoveTo(const QVPoint& topLeft);
  virtual uint16_t GetBaseline() const { return 0; }
  virtual void Layout(MathWindowQV* /*window*/) {}
  virtual void LayoutQuick(MathWindowQV* /*window*/) {}
  virtual void ComputeQuickRect(QVRect& out, MathWindowQV* window);
  virtual void LayoutAfter(MathWindowQV* window, LMORef& previous);
  virtual void Draw(TZWindow* /*canvas*/, uint16_t /*fromIndex*/) {}
  virtual void SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth);
  virtual void WriteLinearTextRange(MathTextStream& stream, uint16_t from, uint16_t to);
  virtual void WriteLinearText(MathTextStream& stream, const MathRange* selection);
  virtual void GetLinearText(QVString& out);
  virtual void GetCursorPoint(QVPoint& out, uint16_t index) = 0;
  virtual void GetCaretLine(QVSegment& out, uint16_t index) = 0;
  virtual void GetSelectionRect(QVRect& out, uint16_t from, uint16_t to) = 0;
  virtual int16_t IndexNearestPoint(const QVPoint& p) = 0;
  virtual int16_t IndexOfCharAtPoint(const QVPoint& p) = 0;
  virtual int16_t IndexAfterCharAtPoint(const QVPoint& p) = 0;
  LinearMathObject* Clone() const override = 0;
  virtual void PositionAtPoint(MathPosition& out, const QVPoint& p) = 0;
  virtual int MoveCursor(MathPosition& pos, int direction, bool enterChildren) = 0;
  virtual int SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out);
  virtual LMORef CopySpan(uint32_t span) = 0;
  virtual LMORef ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos, int* status);
  virtual LMORef DeleteSelection(const MathRange& range, MathPosition& caret);
  virtual LMORef DeleteSpan(uint32_t span) = 0;
  virtual LMORef InsertObject(MathPosition& pos, LMORef object);
  virtual LMORef InsertObjectAt(LMORef object, uint16_t index, MathPosition& pos) = 0;
  virtual LMORef InsertText(MathPosition& pos, const char* text);
  virtual LMORef InsertTextAt(const char* text, uint16_t index, MathPosition& pos) = 0;
  virtual void Reserved31(uint32_t, uint32_t) {}
  virtual bool IsTextSpan(uint16_t /*from*/, uint16_t /*to*/) { return false; }
  virtual LinearMathObject* GetArray() { return nullptr; }
  virtual LinearMathObject* GetBaseArray() { return GetArray(); }
  virtual bool HasBaseArray(const LinearMathObject* /*array*/) { return false; }
  virtual void Accept(LMOFunctional& functional);
  virtual void CountObjects(MathObjectCounts& c);
  virtual void WriteBody(QVWriteFile& /*file*/) {}
  virtual QVString GetText() { return QVString(); }

  // The linear text, with the selected part marked when the selection's
  // object lies in this tree.
  void GetLinearText(QVString& out, const MathRange* selection);
  // Box with its corners ordered, and the baseline.
  void GetRectWithBaseline(QVRectWithBaseline& out) const;
  int16_t Width() const { return QVClamp16(static_cast<int32_t>(Box.right) - Box.left); }
  int16_t Height() const { return QVClamp16(static_cast<int32_t>(Box.bottom) - Box.top); }
  // Loads the six measurement words (messages 1392, 1655, 1654, 2125, 2608, 1660).
  void LoadMeasureWords();

  QVCompactRect Box{};
  uint16_t Length = 0;
  QVString MeasureWords[6];
  uint16_t StyleColor = 0;
  QVString Label;
  uint32_t SuffixWidth = 0;
  uint8_t Styled = 0;
};

// A new object held by a reference (objects are always handled through one).
template <typename T>
LMORef MakeLmo(T* object) {
  return LMORef(object);
}

// Installs the maker of the shared empty object (an empty character run)
// that the framework's CreateSharedEmptyMathObject uses; a reference also
// installs it the first time it reads as the shared object.
void InstallMathObjectServices();
// The calculator clipboards' math hooks (part of InstallMathObjectServices).
void InstallClipboardMathServices();

// Sets the box size at its present top-left corner, clamped.
void SetBoxSize(QVCompactRect& box, int32_t width, int32_t height);

// A reference to a math object with a position range in it.
struct LMOSelection {
  LMORef object;
  uint16_t start = 0;
  uint16_t end = 0;

  void Assign(const LMOSelection& other) {
    object.Assign(other.object);
    start = other.start;
    end = other.end;
  }
};
