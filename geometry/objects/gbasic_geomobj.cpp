/*
 * Holds a shape's numbers as one record and keeps two companions, the record before the last
 * change and the one saved for undo. Constructions write through the Assign setters, which finish
 * by marking the object unlinked, and transforms either change the object in place or write an
 * image into another object. Saving and swapping state handle the record beside the base object's
 * own state, so SaveState must have run before SwapState has anything meaningful to bring back.
 */
#include "geometry/objects/gbasic_geomobj.h"

#include <cstring>

#include "geometry/math/obcd_transform.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "storage/stream/stream_byte_order.h"

namespace {

// The record as old files stored it in the machine's own layout: two words
// that are not read, the kind and three numbers.
constexpr uint32_t kNativeRecordBytes = 48;

}  // namespace

int gbasic_geomobj::Write(QVWriteFile& file) {
  gobject::Write(file);
  geometry.Write(file);
  return 1;
}

int gbasic_geomobj::Read(QVReadFile& file) {
  gobject::Read(file);
  // The offsets must fill the 48 bytes exactly: the kind at 8, then 12-byte numbers at 12, 24 and
  // 36, the last ending at 48.
  if (IsNativeOrder()) {
    uint8_t raw[kNativeRecordBytes];
    file.ReadBytes(raw, sizeof raw);
    std::memcpy(&geometry.kind, raw + 8, 4);
    std::memcpy(geometry.a.b, raw + 12, 12);
    std::memcpy(geometry.b.b, raw + 24, 12);
    std::memcpy(geometry.c.b, raw + 36, 12);
  } else {
    geometry.Read(file);
  }
  // The stream carries no earlier record, so the loaded one stands in and GetPreviousLine agrees
  // with GetLine after a read.
  previous = geometry;
  return 1;
}

void gbasic_geomobj::SaveState() {
  SaveGeometry();
  gobject::SaveState();
}

int gbasic_geomobj::SwapState() {
  SwapGeometry();
  gobject::SwapState();
  SetUnlinked(true);
  return 0;
}

// An exchange rather than a restore: a second call brings back the record the first one replaced,
// so the same step serves undo and redo.
void gbasic_geomobj::SwapGeometry() {
  const GeometryRecord held = geometry;
  geometry = savedGeometry;
  savedGeometry = held;
}

void gbasic_geomobj::ApplyTransform(const OBCDTransform& t) {
  previous = geometry;
  geometry.ApplyTransform(t);
  SetUnlinked(true);
}

void gbasic_geomobj::ApplyTransformTo(gobject* target, const OBCDTransform& t, bool inverse, int32_t mode) {
  gbasic_geomobj* basic = target != nullptr ? dynamic_cast<gbasic_geomobj*>(target->AsBasicGeometry()) : nullptr;
  if (basic == nullptr) return;
  // The image is worked out on a copy, so this object keeps its own record.
  GeometryRecord image = geometry;
  if (inverse) {
    OBCDTransform back = t;
    back.Invert();
    image.ApplyTransform(back);
  } else {
    image.ApplyTransform(t);
  }
  // Mode -1 negates all three coefficients: 1, 2, 3 becomes -1, -2, -3, the same line with the
  // opposite orientation.
  if (mode == -1) {
    basic->AssignLine(ObcdNegate(image.a), ObcdNegate(image.b), ObcdNegate(image.c));
    return;
  }
  basic->geometry = image;
  basic->SetDefined(true);
  basic->SetUnlinked(true);
}

bool gbasic_geomobj::HasSameGeometry(gobject* other) {
  gbasic_geomobj* basic = other != nullptr ? dynamic_cast<gbasic_geomobj*>(other) : nullptr;
  return basic != nullptr && geometry.HasSameGeometry(basic->geometry);
}

void gbasic_geomobj::CopyValueFrom(gobject* other) {
  gbasic_geomobj* basic = other != nullptr ? dynamic_cast<gbasic_geomobj*>(other) : nullptr;
  if (basic != nullptr) AssignRecord(basic->geometry);
}

void gbasic_geomobj::AssignPoint(OBCD x, OBCD y) {
  geometry.SetPoint(x, y);
  SetDefined(true);
  SetUnlinked(true);
}

void gbasic_geomobj::AssignFirstTwo(OBCD x, OBCD y) {
  previous = geometry;
  geometry.SetPosition(x, y);
  SetDefined(true);
  SetUnlinked(true);
}

void gbasic_geomobj::AssignLine(OBCD la, OBCD lb, OBCD lc) {
  previous = geometry;
  geometry.SetLine(la, lb, lc);
  SetDefined(true);
  SetUnlinked(true);
}

void gbasic_geomobj::AssignCircle(OBCD x, OBCD y, OBCD r) {
  previous = geometry;
  geometry.SetCircle(x, y, r);
  // A radius of 0 still counts as defined; only a negative one makes the circle undefined.
  SetDefined(!ObcdLess(r, 0));
  SetUnlinked(true);
}

void gbasic_geomobj::AssignRadius(OBCD r) {
  previous = geometry;
  geometry.c = r;
  // This can clear the defined flag but never sets it: after -1, a radius of 2 leaves the object
  // undefined.
  if (ObcdLess(r, 0)) SetDefined(false);
  SetUnlinked(true);
}

void gbasic_geomobj::AssignRadiusRaw(OBCD r) {
  previous = geometry;
  geometry.c = r;
  SetUnlinked(true);
}

void gbasic_geomobj::AssignRecord(const GeometryRecord& record) {
  previous = geometry;
  geometry = record;
  SetUnlinked(true);
}
