// gannotation: a text placed in a figure, anchored at a world point (its
// top-left corner) or pinned to a pixel position of the view. It carries its
// own number format, or (−999, −999) for the geometry setting, and the
// caption given when a measurement was made: after one of the six standard
// captions the measurement unit is shown. The captions are those of the
// language current when the annotation was made, until the figure is read
// again.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/gbasic_geomobj.h"

constexpr int32_t kGeometryNumberFormat = -999;
// The setup byte of the measurement unit (0 none, 1 mm … 8 mi).
constexpr uint32_t kMeasurementUnitSetupByte = 53;

class gannotation : public gbasic_geomobj {
 public:
  // The stream constructor: no number format, anchored to the screen.
  gannotation();
  explicit gannotation(const OBCDPoint& anchor);

  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t GetTypeCode() const override { return 58; }
  uint32_t GetCEType() const override { return 16; }
  gobject* CloneInto(gob_list& target) override;
  bool GetConstruction(construction** out, bool make) override;
  // anchorOnly: the anchor point, false when the text is pinned to the
  // screen (it does not widen the figure's extent); else the text's box.
  bool GetBounds(OBCDRect& out, int32_t anchorOnly) override;
  void Draw(TZWorldWindow* view) override;
  bool IntersectsRect(const OBCDRect& rect, int32_t arg) override;
  bool OverlapsRect(const OBCDRect& rect) override;
  // Whether the text's box holds the centre of the rectangle.
  bool CoversRectCentre(const OBCDRect& rect, int32_t arg) override;
  // A frame about the text's box, then the handle.
  void DrawMarked(TZWorldWindow* view, bool highlight) override;
  // The other annotation's place, text, resolved number format and anchoring.
  void CopyValueFrom(gobject* other) override;
  bool IsComputedText() const override { return false; }
  void GetNumberFormat(int32_t* kind, int32_t* digits, bool resolve) override;
  bool SetNumberFormat(int32_t kind, int32_t digits) override;
  void ClearNumberFormat() override;
  bool IsScreenAnchored() const override { return screenAnchored != 0; }
  void SetScreenAnchored(TZWorldWindow* view, bool on) override;
  void MoveScreenAnchorBy(int32_t dx, int32_t dy) override;
  void SaveGeometry() override;
  void SwapGeometry() override;

  virtual QVString GetText() const { return text; }
  virtual void SetText(const QVString& value) { text = value; }
  virtual void RefreshText() {}
  virtual QVString GetDisplayText() { return GetText(); }
  // The handle icon left of the text, centred on its first line: a pin
  // when the text is pinned to the screen, a free anchor otherwise.
  virtual void DrawHandle(TZWorldWindow* view);

  // The shown text with its top-left corner at the anchor (renewed from the
  // pixel place when pinned), underlined and edged in white on the left;
  // the box it covers becomes textBox; the handle when marked.
  void DrawText(TZWorldWindow* view, bool marked, uint16_t colour);
  // The world anchor renewed from the pixel place of a pinned annotation.
  void FollowScreenAnchor(TZWorldWindow* view);

  // The display text followed by the unit of the measurement-unit setting
  // when the caption key is one of the standard captions ("²" and a blank
  // after an area), as the text is drawn.
  QVString GetShownText();
  // Whether text is one of the six standard captions of the current
  // language, bare or followed by ": ".
  static bool IsStandardCaption(const QVString& text);

  QVString text;
  QVString savedText;
  OBCDRect textBox;
  QVString captionKey;
  QVString captions[6];
  uint8_t screenAnchored = 0;
  uint8_t savedScreenAnchored = 0;
  QVPoint screenPosition;
  QVPoint savedScreenPosition;
  int32_t numberFormatKind = kGeometryNumberFormat;
  int32_t numberFormatDigits = kGeometryNumberFormat;
  int32_t savedNumberFormatKind = kGeometryNumberFormat;
  int32_t savedNumberFormatDigits = kGeometryNumberFormat;

 private:
  void FillCaptions();
};
