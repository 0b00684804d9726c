// Folder algebra/numbers/complex: complex numbers as expressions — the
// complex status of a tree, cExpand, re and im, the polar and trigonometric
// forms. Like every kernel folder it may call any other folder of the kernel
// (its libraries call each other both ways) and the number, storage and
// platform layers; it reaches the layers above the kernel only through
// hooks.
//
// The complex-number layer: the complex status of a tree, the rewrite into
// real part + imaginary part · i (cExpand), re and im, the polar and
// trigonometric forms, and the structural realness tests.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 0 real, 1 non-real, 2 undecided; mode 0 answers from the structure only,
// another mode also uses sign knowledge and numeric tests.
int CasComplexStatus(const CasNode* tree, uint32_t mode);
// 1 when the rewrite must leave the tree alone (a missing node, a deferring
// operator, max, min, int, gamma, the transforms ...).
int CasContainsSpecialFunction(const CasNode* tree);
// Every node rewritten bottom-up into a + b·i (lists, relations and matrices
// element by element); a blocked tree is returned. Consumes the tree.
CasNode* CasComplexNormalizeTree(CasNode* tree);
// Complex-number nodes tidied (complex_parts.cpp): a zero imaginary part
// leaves the real part, an infinite part makes the unsigned infinity; the
// tree form works bottom-up and applies the operators above a change again.
CasNode* CasComplexPartNormalize(CasNode* tree);
CasNode* CasComplexPartNormalizeTree(CasNode* tree);
// CasComplexNormalizeTree with the kernel complex flag set for the duration.
CasNode* CasComplexExpand(CasNode* tree);
// The complex conjugate is CasConjugateExpr (algebra/matrix/lists/conjugate.h).
// The argument of a + b·i from its parts (consumed): arctan(b/a) corrected
// by the quadrant, (π/2)·signum b on the imaginary axis, 0 or π on the real
// axis; Undefined for 0 and for an unsigned infinity.
CasNode* CasArgFromParts(CasNode* a, CasNode* b);
// The argument and the modulus of a tree after the rewrite (consumed); a
// blocked tree comes back inside an arg or abs node.
CasNode* CasComplexArgOf(CasNode* tree);
CasNode* CasComplexModulusOf(CasNode* tree);
// The real and imaginary part of a tree (equations side by side; lists,
// matrices, other relations and truth words give "Wrong Argument Type").
CasNode* CasRealPartOf(CasNode* tree);
CasNode* CasImagPartOf(CasNode* tree);
// The handlers of cExpand, re and im (their argument already evaluated).
CasNode* CasCExpandCommand(CasNode* node);
CasNode* CasReCommand(CasNode* node);
CasNode* CasImCommand(CasNode* node);
// The handlers of compToPol (r·e^(θ·i)) and compToTrig (r·(cos θ + i·sin θ)).
CasNode* CasCompToPolCommand(CasNode* node);
CasNode* CasCompToTrigCommand(CasNode* node);

// Structural tests, 1 or 0. A real atom: a number, complex number, π, e,
// infinity, real variable or a sum of these. Complex-simple: real atoms,
// their sums and products, powers of two numbers and real-status nodes.
// A complex-simple term: real atoms, sums, products and powers of such
// terms, and one-argument functions of a real atom. A complex-simple
// expression: such terms through sums and through ln, log, the
// trigonometric and hyperbolic functions, arctan, arsinh and artanh.
int CasIsRealAtom(const CasNode* x);
int CasIsComplexSimple(const CasNode* x);
int CasIsComplexSimpleTerm(const CasNode* x);
int CasIsComplexSimpleExpression(const CasNode* x);
