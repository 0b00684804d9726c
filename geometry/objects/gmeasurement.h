// gmeasurement: an annotation that shows a live value of the figure — a
// length, distance, radius, area, slope, angle, a point's coordinates or an
// equation — with its caption in front, in its own number format. What is
// measured is a selection of the Geometry application, held counted; the
// value text is rebuilt at every drawing. An angle between two lines is a
// pair of measurements of one selection: the symbol draws an arc at the
// vertex (any of the four angles the lines form), the label shows the value
// near the arc and can be dragged around the vertex.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_point.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/application_services.h"
#include "geometry/objects/gannotation.h"

class gmeasurement : public gannotation {
 public:
  // Attachment kinds.
  static constexpr uint32_t kNoAttachment = 0;
  static constexpr uint32_t kAngleSymbol = 1;
  static constexpr uint32_t kAngleLabel = 2;

  // The arc and rays of a marked angle, angles in radians.
  struct AngleGeometry {
    OBCDPoint vertex;
    OBCDPoint rayPoint1;
    OBCDPoint midPoint;
    OBCDPoint rayPoint2;
    OBCD radius{};
    OBCD startAngle{};
    OBCD midAngle{};
    OBCD endAngle{};
  };

  class AttachmentBehavior {
   public:
    virtual ~AttachmentBehavior() = default;
    virtual void SaveState() = 0;
    virtual void SwapState() = 0;
    virtual bool GetTextFor(gmeasurement* m, QVString* out) = 0;
    virtual bool SetTextFor(gmeasurement* m, const QVString& text) = 0;
    virtual bool GetShownTextFor(gmeasurement* m, QVString* out) = 0;
    virtual bool AllowsSnapshot() = 0;
    virtual bool Draw(gmeasurement* m, TZWorldWindow* view, bool marked, uint16_t colour) = 0;
    virtual bool DrawMarked(gmeasurement* m, TZWorldWindow* view, bool highlight) = 0;
    virtual void Init(gmeasurement* m) = 0;
    virtual bool Drag(gmeasurement* m, const GeometryDragRecord& drag) = 0;
    virtual bool GetBounds(OBCDRect* out) = 0;
    virtual bool HasAnchorBounds() { return false; }
    virtual bool IsSymbol() = 0;
    virtual void MarkPartners() = 0;
    virtual bool GetValueText(gmeasurement* m, int32_t digits, QVString* out) = 0;
    virtual bool NeedsName() = 0;
    virtual void Write(QVWriteFile& file) = 0;
    virtual void Read(QVReadFile& file) = 0;
  };

  class AttachedAngleBase : public AttachmentBehavior {
   public:
    void MarkPartners() override;
    gmeasurement* labelPartner = nullptr;
    gmeasurement* symbolPartner = nullptr;
    // The measurement that owns the attachment.
    gmeasurement* owner = nullptr;

   protected:
    void WritePartners(QVWriteFile& file);
    void ReadPartners(QVReadFile& file);
  };

  class AttachedAngleSymbol : public AttachedAngleBase {
   public:
    void SaveState() override { savedQuadrant = quadrant; }
    void SwapState() override;
    bool GetTextFor(gmeasurement* m, QVString* out) override;
    bool SetTextFor(gmeasurement* m, const QVString& text) override;
    bool GetShownTextFor(gmeasurement* m, QVString* out) override;
    bool AllowsSnapshot() override { return true; }
    bool Draw(gmeasurement* m, TZWorldWindow* view, bool marked, uint16_t colour) override;
    bool DrawMarked(gmeasurement* m, TZWorldWindow* view, bool highlight) override;
    // The angle between the two segments as drawn, when they share an end.
    void Init(gmeasurement* m) override;
    // The quadrant of the drag's current point.
    bool Drag(gmeasurement* m, const GeometryDragRecord& drag) override;
    bool GetBounds(OBCDRect* out) override;
    bool IsSymbol() override { return true; }
    bool GetValueText(gmeasurement* m, int32_t digits, QVString* out) override;
    bool NeedsName() override { return false; }
    void Write(QVWriteFile& file) override;
    void Read(QVReadFile& file) override;

    uint32_t quadrant = 0;
    OBCDRect bounds;
    uint32_t savedQuadrant = 0;
  };

  class AttachedAngleLabel : public AttachedAngleBase {
   public:
    AttachedAngleLabel();
    void SaveState() override;
    void SwapState() override;
    bool GetTextFor(gmeasurement*, QVString*) override { return false; }
    bool SetTextFor(gmeasurement*, const QVString&) override { return false; }
    bool GetShownTextFor(gmeasurement* m, QVString* out) override;
    bool AllowsSnapshot() override;
    bool Draw(gmeasurement* m, TZWorldWindow* view, bool marked, uint16_t colour) override;
    bool DrawMarked(gmeasurement* m, TZWorldWindow* view, bool highlight) override;
    void Init(gmeasurement*) override {}
    // Moves the measurement; the offset and the distance follow it.
    bool Drag(gmeasurement* m, const GeometryDragRecord& drag) override;
    bool GetBounds(OBCDRect* out) override;
    bool IsSymbol() override { return false; }
    bool GetValueText(gmeasurement* m, int32_t digits, QVString* out) override;
    bool NeedsName() override { return true; }
    void Write(QVWriteFile& file) override;
    void Read(QVReadFile& file) override;

    OBCD angleOffset{};
    OBCD distance{};
    OBCD lastScale{};
    OBCD savedAngleOffset{};
    OBCD savedDistance{};

   private:
    // The partner's geometry (no view: radius 1), or false.
    bool PartnerGeometry(TZWorldWindow* view, AngleGeometry* out) const;
  };

  // The stream constructor: no selection, no attachment.
  gmeasurement();
  gmeasurement(GeometrySelection* measured, const OBCDPoint& anchor, uint32_t kind);
  ~gmeasurement() override;

  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t GetTypeCode() const override { return 57; }
  uint32_t GetCEType() const override { return 15; }
  void InheritDoomed() override;
  // The pair's partner pointers are cleared, so that neither points at a
  // measurement that is gone.
  void Detach() override;
  gobject* CloneInto(gob_list& target) override;
  bool GetBounds(OBCDRect& out, int32_t anchorOnly) override;
  void Draw(TZWorldWindow* view) override;
  bool IntersectsRect(const OBCDRect& rect, int32_t arg) override;
  bool OverlapsRect(const OBCDRect& rect) override;
  bool CoversRectCentre(const OBCDRect& rect, int32_t arg) override;
  void DrawMarked(TZWorldWindow* view, bool highlight) override;
  void CopyValueFrom(gobject* other) override;
  void ClearCloneCache() override;
  bool IsComputedText() const override { return true; }
  void SaveGeometry() override;
  void SwapGeometry() override;
  QVString GetText() const override;
  void SetText(const QVString& value) override;
  void RefreshText() override;
  QVString GetDisplayText() override { return valueText; }
  // The handle only without an attachment.
  void DrawHandle(TZWorldWindow* view) override;
  virtual void SetDisplayText(const QVString& value) { valueText = value; }
  virtual bool HasAngleSymbol();

  GeometrySelectionRef GetSelection() const { return selection; }
  GeometrySelection* Selection() const { return selection.Get(); }
  // Made on first use for kinds 1 and 2 (and given Init); null otherwise.
  AttachmentBehavior* GetAttachment();
  bool NeedsName();
  // The value at 12 significant digits, without the caption.
  QVString GetPreciseValueText();
  QVString GetPreciseX();
  QVString GetPreciseY();
  // The measurement moved by the drag (an attachment may handle it).
  void DragBy(void* drawing, const GeometryDragRecord& drag);
  // A multi-polygon selection without an owner list receives the list.
  void SetPolygonOwner(gob_list* list);
  // Links the symbol and the label of an angle pair.
  static void LinkAnglePair(gmeasurement* symbol, gmeasurement* label);

  // The angle geometry of the attachment's quadrant (a symbol's), with the
  // view's radius of 20 pixels, or 1 without a view.
  bool ComputeAngleGeometry(const AttachedAngleSymbol* symbol, TZWorldWindow* view, AngleGeometry* out);
  // The caption and the angle of the geometry in the measurement's number
  // format and the measurement angle unit.
  QVString AngleLabelText(const AngleGeometry& g);

  GeometrySelectionRef selection;
  QVString valueText;
  uint32_t attachmentKind = kNoAttachment;
  AttachmentBehavior* attachment = nullptr;
};

// The value rounded for display with the digits (ObcdRoundForDisplay, as
// ObcdFormatRounded rounds it), with every digit of the result kept (a
// display text stops at 10); infinities and undefined values as displayed.
QVString PreciseNumberText(const OBCD& x, int32_t digits);
// The angle of a geometry (ray 1 to ray 2, in [0, 2π)) in the measurement
// angle unit.
OBCD AngleGeometryValue(const gmeasurement::AngleGeometry& g);
// The quadrant bits of a point between two lines: bit 0 below the first
// line, bit 1 below the second.
uint32_t QuadrantOfPoint(const OBCDLine& l1, const OBCDLine& l2, const OBCDPoint& p);
uint32_t QuadrantFromDirections(const OBCDLine& l1, const OBCDLine& l2, const OBCDPoint& d1, const OBCDPoint& d2);
