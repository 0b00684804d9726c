// The text annotations of a figure: number format, anchoring, captions
// and units, undo copy, clone and stream form.
#include "geometry/objects/gannotation.h"

#include <utility>

#include "geometry/constraints/construction.h"
#include "geometry/objects/gob_list.h"
#include "plot/framework/tz_world_window.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/geometry_settings.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

// The standard captions' messages and their English texts.
constexpr int32_t kCaptionMessages[6] = {1392, 1655, 1654, 2125, 2608, 1660};
// Entry i is the English fallback for kCaptionMessages[i], so both arrays must keep the same
// order, and kAreaCaption must stay the index of "Area" in them.
constexpr const char* kCaptionFallbacks[6] = {"Distance", "Length", "Radius", "Circum", "Perimeter", "Area"};
constexpr int kAreaCaption = 5;
constexpr uint16_t kFirstVersionWithCaptionKey = 10;
// The calculator character of a superscript 2.
constexpr const char kSquared[] = "\xED\xF2";

// A setup byte above 8 gives the empty text, so callers can append the result without a range
// check of their own.
const char* UnitText(uint8_t unit) {
  static constexpr const char* kUnits[9] = {"", "mm", "cm", "m", "km", "in", "ft", "yd", "mi"};
  return unit < 9 ? kUnits[unit] : "";
}

QVString CaptionWord(int i) { return QVString(shell::MessageTextOr(kCaptionMessages[i], kCaptionFallbacks[i])); }

}  // namespace

gannotation::gannotation() {
  screenAnchored = 1;
  FillCaptions();
}

gannotation::gannotation(const OBCDPoint& anchor) {
  geometry.SetPoint(anchor.x, anchor.y);
  SetChangeState(gengine::kAdded);
  numberFormatKind = 1;
  numberFormatDigits = 2;
  FillCaptions();
}

void gannotation::FillCaptions() {
  for (int i = 0; i < 6; ++i) {
    // The stored captions include the ": ", so GetShownText matches a caption key only in that
    // form: "Area: " matches, a bare "Area" does not.
    captions[i] = CaptionWord(i);
    captions[i].AppendCString(": ");
  }
}

// The words are fetched anew here, while captions[] keeps those from construction. After a change
// of language the two can therefore disagree about the same key.
bool gannotation::IsStandardCaption(const QVString& value) {
  // An empty key is refused first, since it would otherwise equal a caption whose message is
  // empty.
  if (value.ByteLength() == 0) return false;
  for (int i = 0; i < 6; ++i) {
    QVString word = CaptionWord(i);
    if (value.Equals(word)) return true;
    word.AppendCString(": ");
    if (value.Equals(word)) return true;
  }
  return false;
}

// RefreshText runs first so that an override can renew the text before GetDisplayText reads it.
// With the key "Area: ", a display text of "Area: 12" and unit byte 2, the result is "Area: 12cm²
// ".
QVString gannotation::GetShownText() {
  RefreshText();
  QVString shown = GetDisplayText();
  for (int i = 0; i < 6; ++i) {
    if (!captionKey.Equals(captions[i])) continue;
    const char* unit = UnitText(shell::GetSetupFlag(kMeasurementUnitSetupByte));
    shown.AppendCString(unit);
    if (i == kAreaCaption) {
      // With no unit set the superscript is left out, but the blank still follows an area.
      if (*unit != '\0') shown.AppendCString(kSquared);
      shown.AppendCString(" ");
    }
    // Two captions may have the same wording in some language; stopping at the first match appends
    // the unit only once.
    break;
  }
  return shown;
}

void gannotation::GetNumberFormat(int32_t* kind, int32_t* digits, bool resolve) {
  // Kind and digits count only as a pair: if either is out of range, the annotation is treated as
  // having no format of its own.
  if (numberFormatKind >= 0 && numberFormatKind < 3 && numberFormatDigits >= 0) {
    *kind = numberFormatKind;
    *digits = numberFormatDigits;
  } else if (!resolve) {
    *kind = kGeometryNumberFormat;
    *digits = kGeometryNumberFormat;
  } else {
    shell::GeometryDefaultNumberFormat(kind, digits);
  }
}

// Valid pairs are stored, while kind 3 with whatever digits, or the pair (-999, -999), returns to
// the geometry setting. Anything else, such as (1, -1), returns false and leaves the old format in
// place.
bool gannotation::SetNumberFormat(int32_t kind, int32_t digits) {
  if (kind >= 0 && kind < 3 && digits >= 0) {
    numberFormatKind = kind;
    numberFormatDigits = digits;
    return true;
  }
  if (kind == 3 || (kind == kGeometryNumberFormat && digits == kGeometryNumberFormat)) {
    ClearNumberFormat();
    return true;
  }
  return false;
}

void gannotation::ClearNumberFormat() {
  numberFormatKind = kGeometryNumberFormat;
  numberFormatDigits = kGeometryNumberFormat;
}

// The position is converted only when the state really changes, so that the text stays where it is
// seen. Without a view the flag still changes, but neither the pixel place nor the world anchor is
// renewed.
void gannotation::SetScreenAnchored(TZWorldWindow* view, bool on) {
  if (view != nullptr) {
    if (on && !screenAnchored) {
      screenPosition = view->WorldToScreen(GetPoint());
    } else if (!on && screenAnchored) {
      // The pixel place may have moved while the text was pinned, so the world anchor is worked
      // out again from it on release.
      const OBCDPoint p = view->ScreenToWorld(screenPosition);
      geometry.SetPoint(p.x, p.y);
      SetChangeState(gengine::kAdded);
    }
  }
  screenAnchored = on ? 1 : 0;
}

void gannotation::MoveScreenAnchorBy(int32_t dx, int32_t dy) {
  if (screenAnchored) screenPosition.Offset(dx, dy);
}

void gannotation::SaveGeometry() {
  savedText = text;
  savedNumberFormatKind = numberFormatKind;
  savedNumberFormatDigits = numberFormatDigits;
  savedScreenAnchored = screenAnchored;
  savedScreenPosition = screenPosition;
  gbasic_geomobj::SaveGeometry();
}

// Because values are exchanged and not copied back, a second call restores the state before the
// first. The fields here must stay the same as those in SaveGeometry.
void gannotation::SwapGeometry() {
  std::swap(text, savedText);
  std::swap(numberFormatKind, savedNumberFormatKind);
  std::swap(numberFormatDigits, savedNumberFormatDigits);
  std::swap(screenAnchored, savedScreenAnchored);
  std::swap(screenPosition, savedScreenPosition);
  gbasic_geomobj::SwapGeometry();
  SetChangeState(gengine::kAdded);
}

bool gannotation::GetConstruction(construction** out, bool make) {
  if (rank != 0) return false;
  return GiveConstruction<null_construction>(out, make, this);
}

// The text box is filled in by drawing, so it reflects the last draw and not later changes of text
// or anchor. In the anchor case the rectangle is written even when the result is false.
bool gannotation::GetBounds(OBCDRect& out, int32_t anchorOnly) {
  if (!anchorOnly) {
    out = textBox;
    return true;
  }
  const OBCDPoint p = GetPoint();
  out = OBCDRect(p, p);
  return !screenAnchored;
}

bool gannotation::IntersectsRect(const OBCDRect& rect, int32_t) { return textBox.Overlaps(rect); }

bool gannotation::OverlapsRect(const OBCDRect& rect) { return textBox.Overlaps(rect); }

gobject* gannotation::CloneInto(gob_list& target) {
  // The cached copy is returned on a repeated call, so one cloning pass gives one copy however
  // often this object is reached.
  if (clone != nullptr) return clone;
  auto* copy = new gannotation(GetPoint());
  copy->CopyWordsFrom(this);
  copy->SetName(GetNameString());
  target.Append(copy);
  clone = copy;
  copy->CopyValueFrom(this);
  return copy;
}

void gannotation::CopyValueFrom(gobject* other) {
  gbasic_geomobj::CopyValueFrom(other);
  auto* source = dynamic_cast<gannotation*>(other);
  if (source == nullptr) return;
  SetText(source->GetText());
  int32_t kind = 0;
  int32_t digits = 0;
  // Asking for the resolved format gives the copy concrete numbers; it no longer follows later
  // changes of the geometry setting, even if the source did.
  source->GetNumberFormat(&kind, &digits, true);
  SetNumberFormat(kind, digits);
  screenAnchored = source->screenAnchored;
  screenPosition = source->screenPosition;
}

// The fields have no tags, so Read must take them in exactly this order.
int gannotation::Write(QVWriteFile& file) {
  gbasic_geomobj::Write(file);
  text.Write(file);
  file.WriteU32(static_cast<uint32_t>(numberFormatKind));
  file.WriteU32(static_cast<uint32_t>(numberFormatDigits));
  file.WriteU32(screenAnchored ? 1 : 0);
  file.WriteU32(static_cast<uint32_t>(static_cast<int32_t>(screenPosition.x)));
  file.WriteU32(static_cast<uint32_t>(static_cast<int32_t>(screenPosition.y)));
  captionKey.Write(file);
  return 1;
}

int gannotation::Read(QVReadFile& file) {
  gbasic_geomobj::Read(file);
  text.Read(file);
  numberFormatKind = static_cast<int32_t>(file.ReadU32());
  numberFormatDigits = static_cast<int32_t>(file.ReadU32());
  screenAnchored = file.ReadU32() != 0 ? 1 : 0;
  // Coordinates are written sign-extended to 32 bits and their low 16 bits are enough to restore
  // them: -5 is stored as 0xFFFFFFFB, and 0xFFFB read as a signed 16-bit value is -5 again.
  screenPosition.x = static_cast<int16_t>(file.ReadU32() & 0xFFFF);
  screenPosition.y = static_cast<int16_t>(file.ReadU32() & 0xFFFF);
  // Documents before version 10 hold no caption key, so the text just read takes its place and
  // reading ends there.
  if (file.DocumentVersion() < kFirstVersionWithCaptionKey) captionKey = text;
  else captionKey.Read(file);
  return 1;
}
