/*
 * Stores one basic shape as a kind and three numbers, whose meaning depends on that kind. The
 * setters fix both together, so the comparison and the transform can choose by kind alone which
 * numbers matter. Write and Read must keep the same field order, since the kind is what gives the
 * numbers after it a meaning.
 */
#include "geometry/objects/geometry_record.h"

#include "geometry/math/obcd_transform.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

GeometryRecord::GeometryRecord() : a(ObcdZero()), b(ObcdZero()), c(ObcdZero()) {}

GeometryRecord::GeometryRecord(const GeometryRecord& other) : GeometryRecord() {
  kind = other.kind;
  a = other.a;
  b = other.b;
  c = other.c;
}

GeometryRecord& GeometryRecord::operator=(const GeometryRecord& other) {
  if (this == &other) return *this;
  kind = other.kind;
  a = other.a;
  b = other.b;
  c = other.c;
  return *this;
}

void GeometryRecord::SetCircle(OBCD x, OBCD y, OBCD r) {
  kind = gtype::kRecordCircle;
  a = x;
  b = y;
  c = r;
}

void GeometryRecord::SetLine(OBCD la, OBCD lb, OBCD lc) {
  kind = gtype::kRecordLine;
  a = la;
  b = lb;
  c = lc;
}

// Clearing c leaves no radius or line coefficient behind when the record held another shape
// before.
void GeometryRecord::SetPoint(OBCD x, OBCD y) {
  kind = gtype::kRecordPoint;
  a = x;
  b = y;
  c = ObcdZero();
}

void GeometryRecord::SetVector(OBCD x, OBCD y) {
  kind = gtype::kRecordVector;
  a = x;
  b = y;
  c = ObcdZero();
}

// Kind and c stay as they are, so a moved circle keeps its radius.
void GeometryRecord::SetPosition(OBCD x, OBCD y) {
  a = x;
  b = y;
}

bool GeometryRecord::HasSameGeometry(const GeometryRecord& other) const {
  if (kind != other.kind || kind < 5 || kind > 13) return false;
  if (kind == gtype::kRecordCircle || kind == gtype::kRecordLine) {
    if (!ObcdIsNearlyZero(ObcdMinus(c, other.c))) return false;
  } else if (kind != gtype::kRecordPoint && kind != gtype::kRecordVector) {
    return false;
  }
  return ObcdIsNearlyZero(ObcdMinus(a, other.a)) && ObcdIsNearlyZero(ObcdMinus(b, other.b));
}

void GeometryRecord::ApplyTransform(const OBCDTransform& t) {
  switch (kind) {
    case gtype::kRecordCircle: {
      const OBCDPoint centre = OBCDTransform::ApplyToPoint(t, GetPosition());
      SetPosition(centre.x, centre.y);
      c = ObcdMultiply(c, t.GetLengthScale());
      break;
    }
    case gtype::kRecordLine: {
      const OBCDLine line = t.ApplyToLine(AsLine());
      SetLine(line.a, line.b, line.c);
      break;
    }
    case gtype::kRecordPoint: {
      const OBCDPoint p = OBCDTransform::ApplyToPoint(t, GetPosition());
      SetPoint(p.x, p.y);
      break;
    }
    case gtype::kRecordVector: {
      // A vector is a direction, so the translation part must not shift it.
      const OBCDPoint v = t.matrix.ApplyLinear(a, b);
      SetVector(v.x, v.y);
      break;
    }
    default:
      break;
  }
}

void GeometryRecord::Write(QVWriteFile& file) const {
  QVBitFieldWriteBuffer& bits = file.Bits();
  bits.SetUnit(1);
  // The bits 0 and 1 fill the byte from the top, 01000000, which gives 0x40.
  bits.WriteBitsAligned(0, 1);
  bits.WriteBitsAligned(1, 1);
  bits.AlignToUnit();
  file.WriteByte(0);
  file.WriteByte(0);
  file.WriteByte(0);
  file.WriteU32(kGeometryRecordMarker);
  file.WriteU32(kind);
  file.WriteOBCD(a);
  file.WriteOBCD(b);
  file.WriteOBCD(c);
}

void GeometryRecord::Read(QVReadFile& file) {
  // One flag byte, three zero bytes and the four-byte marker make these eight.
  uint8_t head[8];
  file.ReadBytes(head, sizeof head);
  kind = file.ReadU32();
  file.ReadOBCD(&a);
  file.ReadOBCD(&b);
  file.ReadOBCD(&c);
}
