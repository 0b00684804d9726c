// GeometryRecord: the tagged value of every basic geometric object, a kind
// word (5 circle, 6 line, 7 point, 13 vector) and three decimal numbers, with
// its setters, the tolerant comparison, the image under an affine map and
// its stream form (a flag byte 0x40, three zero bytes, the marker 0xD03696B0,
// the kind and the three numbers).
#pragma once

#include <cstdint>

#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_point.h"
#include "numbers/engine/bcd_records.h"

class QVReadFile;
class QVWriteFile;
struct OBCDTransform;

constexpr uint32_t kGeometryRecordMarker = 0xD03696B0u;

struct GeometryRecord {
  uint32_t kind = 0;
  OBCD a{};
  OBCD b{};
  OBCD c{};

  GeometryRecord();
  GeometryRecord(const GeometryRecord& other);
  GeometryRecord& operator=(const GeometryRecord& other);

  void SetCircle(OBCD x, OBCD y, OBCD r);
  void SetLine(OBCD la, OBCD lb, OBCD lc);
  void SetPoint(OBCD x, OBCD y);
  void SetVector(OBCD x, OBCD y);
  // a and b only: moves a circle's centre or a point.
  void SetPosition(OBCD x, OBCD y);
  OBCDPoint GetPosition() const { return {a, b}; }
  OBCDLine AsLine() const { return {a, b, c}; }

  // Same kind (5 to 13) and the numbers equal within 1e-10; the third number
  // counts for circles and lines only, kinds 8 to 12 are never the same.
  bool HasSameGeometry(const GeometryRecord& other) const;
  // Maps the shape: a circle's centre and radius (by the length scale), a
  // line, a point, a vector by the linear part only; other kinds unchanged.
  void ApplyTransform(const OBCDTransform& t);

  void Write(QVWriteFile& file) const;
  // The leading flag byte, padding and marker are read and not checked.
  void Read(QVReadFile& file);
};
