// Angle notation and coordinate conversions: the degree and radian marks,
// the polar form r∠t of a complex number, vectors with angle coordinates
// ([r, ∠t] polar, [r, ∠t, z] cylindrical, [r, ∠t, ∠p] spherical) and the
// commands toPol, toCyl, toSph and toRect. Every angle follows the angle
// unit of the setup.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handlers of the marks: degree (184), radian (185), to radians from the
// current unit (186), already radians (187).
CasNode* CasDegreeMark(CasNode* node);
CasNode* CasRadianMark(CasNode* node);
CasNode* CasAngleMarkToRadian(CasNode* node);
CasNode* CasRadianMarkInExponent(CasNode* node);
// ∠(r, t): r·e^(i·t) with t in the current unit; ∠(t) stays as it is.
CasNode* CasPolarValue(CasNode* node);
// The conversion handlers.
CasNode* CasEvalToPol(CasNode* node);
CasNode* CasEvalToCyl(CasNode* node);
CasNode* CasEvalToSph(CasNode* node);
CasNode* CasEvalToRect(CasNode* node);

// Polar (r, ∠t) made rectangular in place: 0 done (nothing to do for
// rectangular input), 1 bad shape, 2 a non-real coordinate.
int CasPolarToRect2(CasNode** r, CasNode** second);
// The same for cylindrical (r, ∠t, z) and spherical (r, ∠t, ∠p) input.
int CasPolarToRect3(CasNode** first, CasNode** second, CasNode** third);
// The angle of the point (x, y) in the current unit, in (-half turn, half
// turn]; an arbitrary constant for (0, 0). Neither is consumed.
CasNode* CasPointAngle(const CasNode* x, const CasNode* y);
// The result word 16 (Complex mode) or 17 (Real mode), alone when single,
// else a vector of size elements filled with it in row or column form.
CasNode* CasAngleVectorResultError(bool single, uint32_t size, bool row);
// r∠t of a complex value (lists element by element); CasComplexToPolarForm
// clears the polar-result flag afterwards. Consume z.
CasNode* CasComplexToPolar(CasNode* z);
CasNode* CasComplexToPolarForm(CasNode* z);
// Held and grouping nodes and polar display wrappers replaced by their
// argument, held products and powers made ordinary ones; consumes tree.
CasNode* CasUnwrapDisplayNodes(CasNode* tree);
