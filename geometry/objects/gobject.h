// Folder geometry/objects: the geometry's object model — the object base with
// its flag words, attributes, name and undo copy, the geometry record, the
// stream form and factory, the object lists and the relations. It calls the
// math layer (geometry/math), the framework's linkable objects, the object
// stream and the shell's setup and busy services.
//
// gobject: the base of every geometry object and relation. Held through
// counted handles (QVLinkableRef); carries a rank, the relations attached to
// it (sorted by constraint type), three flag words, five attribute words, a
// name of at most 14 bytes, a saved copy of those for undo and the clone of
// the current CloneInto pass. The virtual operations follow in slot order
// with their defaults; the classes of the figure override them.
#pragma once

#include <cstdint>

#include "framework/documents/qv_linkable_object.h"
#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_point.h"
#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

class QVLinkableRef;
class QVReadFile;
class QVWriteFile;
class TZWorldWindow;
class constraint_engine;
class construction;
class edge;
class gob_list;
class gtransform;
class sorted_by_ce_type_gob_list;
struct OBCDRect;
struct OBCDTransform;

// Engine flag bits.
namespace gengine {
constexpr uint16_t kComputed = 0x0001;
constexpr uint16_t kPlaced = 0x0002;
constexpr uint16_t kDegreesMask = 0x003C;
constexpr int kDegreesShift = 2;
constexpr uint16_t kScheduled = 0x0100;
constexpr uint16_t kStored9 = 0x0200;
constexpr uint16_t kDoomed = 0x0400;
constexpr uint16_t kOrphan = 0x0800;
constexpr uint16_t kLabelNative = 0x1000;
constexpr int kChangeShift = 13;
constexpr uint16_t kChangeMask = 0xE000;
// Change states since the last checkpoint.
constexpr uint32_t kUnchanged = 0;
constexpr uint32_t kRemoved = 1;
constexpr uint32_t kAdded = 2;
}  // namespace gengine

// Display flag bits.
namespace gdisplay {
constexpr uint16_t kSubType = 0x0002;
constexpr uint16_t kDefined = 0x0004;
constexpr uint16_t kHighlight = 0x0008;
constexpr uint16_t kLabel = 0x0020;
constexpr uint16_t kRadiusFixed = 0x0040;
constexpr uint16_t kMarked = 0x0400;
constexpr uint16_t kMarkedThroughOwner = 0x0800;
constexpr uint16_t kPenMask = 0x7000;
constexpr int kPenShift = 12;
constexpr uint16_t kShown = 0x8000;
}  // namespace gdisplay

// Option flag bits.
namespace goption {
constexpr uint16_t kPinned = 0x0001;
constexpr uint16_t kPinnedTentatively = 0x0002;
constexpr uint16_t kTentativeAtPlanning = 0x0004;
constexpr uint16_t kStored3 = 0x0008;
}  // namespace goption

constexpr int kGobjectNameBytes = 14;

class gobject : public QVLinkableObject {
 public:
  gobject();
  gobject(const gobject&) = delete;
  gobject& operator=(const gobject&) = delete;
  ~gobject() override;

  // 1-2: the base part of the stream form (gobject_stream.cpp).
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  // 4.
  uint32_t TypeCode() const override { return GetTypeCode(); }
  // 7-14.
  virtual uint32_t GetSubTypeCode() const { return GetTypeCode(); }
  virtual uint32_t GetTypeCode() const { return 0; }
  virtual uint32_t GetDeclaredConicKind() const { return 4; }
  virtual uint32_t GetConicKind() const { return 4; }
  virtual bool IsDefined() const { return (displayFlags & gdisplay::kDefined) != 0; }
  virtual bool IsMarked() const { return (displayFlags & gdisplay::kMarked) != 0; }
  virtual uint32_t GetCEType() const { return 0; }
  virtual uint32_t GetCurveClass() const { return GetCEType(); }
  virtual bool HasValue() const { return false; }
  // 15: the removal cascade and the selection display.
  virtual void InheritDoomed() {}
  virtual void InheritMarkedThroughOwner() {}
  virtual void OrphanParts() {}
  virtual void RescueParts() {}
  // 16.
  virtual void SaveState();
  virtual void SetValue(OBCD) {}
  virtual int SwapState();
  // 17.
  virtual void Detach() {}
  virtual void MarkForRebuild() {}
  virtual void AddLateRelations(constraint_engine*) {}
  virtual void KeepParts() {}
  virtual void OnPartChanged(gobject*) {}
  virtual void Reserved30(void*) {}
  // 18-21.
  virtual gobject* CreateImage(gtransform*) { return nullptr; }
  virtual gobject* CloneInto(gob_list&) { return nullptr; }
  virtual void AddImplicitRelations(constraint_engine*) {}
  virtual void Attach() {}
  virtual bool GetConstruction(construction** /*out*/, bool /*make*/) { return false; }
  // 22-23.
  virtual void UpdateRank();
  virtual bool IsSameAs(gobject*) { return false; }
  // 24.
  virtual OBCD GetRadius() const { return GetCircle().radius; }
  virtual OBCDPoint GetPoint() const;
  virtual OBCDPoint GetDirection() const;
  virtual OBCDLine GetLine() const { return OBCDLine(); }
  virtual OBCDCircle GetCircle() const { return OBCDCircle(); }
  virtual OBCD GetRadiusValue() const;
  // 25-26.
  virtual void ApplyTransform(const OBCDTransform&) {}
  // Puts the image of this object under the transformation into the
  // figure; stop is an object that is its own image.
  virtual void CreateTransformedCopy(constraint_engine*, gtransform*, gobject* /*stop*/, uint16_t /*a*/,
                                     uint16_t /*b*/, uint16_t /*c*/) {}
  virtual void ApplyTransformTo(gobject* /*target*/, const OBCDTransform&, bool /*inverse*/, int32_t /*mode*/) {}
  virtual bool GetBounds(OBCDRect&, int32_t /*arg*/) { return false; }
  // 27-28.
  virtual void Draw(TZWorldWindow*) {}
  virtual void DrawHighlight(TZWorldWindow* view);
  virtual void DrawFill(TZWorldWindow*) {}
  virtual bool IntersectsRect(const OBCDRect&, int32_t /*arg*/) { return false; }
  virtual bool OverlapsRect(const OBCDRect&) { return false; }
  virtual bool CoversRectCentre(const OBCDRect& rect, int32_t arg) { return IntersectsRect(rect, arg); }
  // 29-32.
  virtual bool IsEdge() const { return false; }
  virtual void PassMarkToParts() {}
  virtual bool Reserved56() { return true; }
  virtual void DrawMarked(TZWorldWindow*, bool /*highlight*/) {}
  virtual void DrawPlain(TZWorldWindow* view) { DrawMarked(view, false); }
  // 33-38.
  virtual QVString GetName() const { return QVString(name); }
  virtual QVString GetSnapLabel() const { return QVString(); }
  virtual bool HasSameGeometry(gobject*) { return false; }
  virtual void CopyValueFrom(gobject*) {}
  virtual bool IsSameKind(gobject* other);
  virtual bool IsDefiningPoint(gobject*) { return false; }
  virtual gobject* AsBasicGeometry() { return nullptr; }
  virtual void ClearCloneCache() { clone = nullptr; }
  // 39.
  virtual OBCDPoint PointAtParameter(OBCDPoint* out, OBCD, int32_t, int32_t);
  virtual OBCDPoint NearestPointNear(OBCDPoint* out, OBCDPoint /*near*/, OBCD* /*parameter*/);
  // 40: the annotation operations.
  virtual bool IsComputedText() const { return false; }
  virtual void GetNumberFormat(int32_t* /*kind*/, int32_t* /*digits*/, bool) {}
  virtual bool SetNumberFormat(int32_t /*kind*/, int32_t /*digits*/) { return false; }
  virtual void ClearNumberFormat() {}
  virtual bool IsScreenAnchored() const { return false; }
  virtual void SetScreenAnchored(TZWorldWindow*, bool) {}
  virtual void MoveScreenAnchorBy(int32_t /*dx*/, int32_t /*dy*/) {}

  // Flag fields.
  uint32_t ChangeState() const { return (engineFlags & gengine::kChangeMask) >> gengine::kChangeShift; }
  void SetChangeState(uint32_t state);
  bool IsRemoved() const { return ChangeState() == gengine::kRemoved; }
  bool IsPlaced() const { return (engineFlags & gengine::kPlaced) != 0; }
  uint32_t Degrees() const { return (engineFlags & gengine::kDegreesMask) >> gengine::kDegreesShift; }
  void SetDegrees(uint32_t degrees);
  bool IsDoomed() const { return (engineFlags & gengine::kDoomed) != 0; }
  bool IsShown() const { return (displayFlags & gdisplay::kShown) != 0; }
  bool IsMarkedOrThroughOwner() const {
    return (displayFlags & (gdisplay::kMarked | gdisplay::kMarkedThroughOwner)) != 0;
  }
  // Display bit 2 and engine bit 0 together.
  void SetDefined(bool defined);

  // Names: at most 14 bytes, never splitting a two-byte character.
  void SetName(const QVString& text);
  void DeriveNameFrom(gobject* other);
  QVString GetNameString() const { return QVString(name); }
  void CopyStyleFrom(gobject* other);
  // The three flag words and the five attribute words of a clone's source.
  void CopyWordsFrom(const gobject* other);

  // The attached relations.
  void AddRelation(edge* relation);
  void RemoveRelation(edge* relation);
  sorted_by_ce_type_gob_list* Relations() const { return relations; }
  edge* FindRelationByCEType(uint32_t ceType) const;
  bool IsRelatedTo(gobject* other) const;
  bool HasRelationWith(gobject* other, uint32_t typeCode) const;
  // The same for a relation class of constraint type ceType: the relation
  // lists are sorted by that type, so only its stretch is searched.
  bool HasRelationWith(gobject* other, uint32_t typeCode, uint32_t ceType) const;
  bool IsTangentTo(gobject* other) const;
  gobject* FindImageUnder(gtransform* transform) const;
  uint32_t CountDegrees() const;
  void RecountRank();

  uint32_t rank = 0;
  // The object's place in its figure's list while a plan is made.
  uint32_t planPosition = 0;
  sorted_by_ce_type_gob_list* relations = nullptr;
  uint16_t engineFlags = 9;
  uint16_t displayFlags = 0x9064;
  uint16_t optionFlags = goption::kTentativeAtPlanning;
  uint16_t attrA = 0;
  uint16_t attrB = 0;
  uint16_t attrC = 254;
  uint16_t attrD = 0;
  uint16_t attrE = 0;
  uint16_t savedFlags[7] = {};
  char name[kGobjectNameBytes + 1] = {};
  char savedName[kGobjectNameBytes + 1] = {};
  gobject* clone = nullptr;

 protected:
  // The sum of the degrees of the relations not removed (and, with
  // activeOnly, not placed), plus 2 when option bit 0 or 1 is set.
  uint32_t SumDegrees(bool activeOnly) const;
  // Sets or clears the orphan bit of a part (none for a null part).
  static void SetOrphanOf(gobject* part, bool on);
  // The last step of a CloneInto: the copy takes this object's flag and
  // attribute words, joins the target and is memoised as the clone.
  gobject* FinishClone(gobject* copy, gob_list& target);
};

// The nodes of the figure graph; they add nothing to gobject.
class vertex : public gobject {};

// The curves of the graph and conic classes.
class gcurve : public vertex {
 public:
  virtual bool MoveOntoCurve(OBCDPoint* /*point*/, OBCD* /*parameter*/) { return false; }
  virtual bool GetTangentLine(OBCDLine* /*out*/, const OBCDPoint& /*at*/) { return false; }
};

// The geometry object a counted handle holds.
gobject* HeldObject(const QVLinkableRef& ref);

// The permutation of the colour table that the transformed copies of a
// marked object take; 254 and 255 are kept, any other value gives 0.
uint16_t MarkedColour(uint16_t colour);
