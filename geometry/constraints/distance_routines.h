// The routines that the constructions by distance-type relations share
// (incidence, tangency, distance): on which side of a relation the figure
// lies, the distance a relation demands, and the orientation and offset of
// one condition for the solvers of a circle from three conditions.
// Circle-like objects have sub-type 5 or 7 (a point is a circle of radius
// 0), line-like ones 6 or 10.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

class edge;
class gobject;

bool IsCircleLike(const gobject* o);
bool IsLineLike(const gobject* o);

// +1 or −1.
int32_t SideOfRelation(const edge* relation);
// Between the centres of two circle-like objects, or the signed distance of
// a circle-like object's centre from a line-like one.
OBCD RequiredDistance(const edge* relation, int32_t side);
// −1, 0 or +1.
int32_t OrientationFactor(const edge* relation, const gobject* output, int32_t side);
OBCD ConditionOffset(const edge* relation, const gobject* output, const gobject* defining, int32_t side);
