// Readable geometry values for tests: points, lines and circles from number
// texts, and their texts in the probe's form ("X,Y", "A,B,C").
#pragma once

#include <string>

#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"
#include "testing/bcd_literals.h"

namespace qvtest {

inline OBCDPoint Pt(const char* x, const char* y) { return {Num(x), Num(y)}; }
inline OBCDLine Ln(const char* a, const char* b, const char* c) { return {Num(a), Num(b), Num(c)}; }
inline OBCDCircle Circ(const char* cx, const char* cy, const char* r) { return {Num(cx), Num(cy), Num(r)}; }

inline std::string Text(const OBCDPoint& p) { return Text(p.x) + "," + Text(p.y); }
inline std::string Text(const OBCDLine& l) { return Text(l.a) + "," + Text(l.b) + "," + Text(l.c); }
inline std::string Text(const OBCDCircle& c) { return Text(c.centre) + "," + Text(c.radius); }

}  // namespace qvtest
