// Folder algebra/calculus/integration: symbolic integration. The integral
// command (opcode 35) and its core CasIntegrate, the symbolic driver, the
// back-end with its method cascade, and its methods (power rules,
// linearity and product rules, the two-factor rules, the table of
// elementary antiderivatives, rational functions, kernel polynomials,
// substitution, the half-angle substitution, integration by parts,
// transcendental kernels, square roots of linear and quadratic polynomials).
// The code here calls the calculus library (derivatives, limits) and the
// kernel below it.
//
// Ownership follows the kernel's rule: a tree passed in is consumed unless a
// routine says otherwise; variables are only read.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The evaluator's handler of the integral node (opcode 35): CasIntegrate with
// the application-evaluation mark cleared for the call.
CasNode* CasIntegralCommand(CasNode* node);
// The integral core: argument checks, relations, lists and one-row
// matrices, definite preparations, the rewrites, the symbolic driver and the
// numeric fallback. Returns a value or antiderivative, the node itself
// marked final when it stays unevaluated, or an error word. The module state
// (by-parts depth and mark, real-rules flag) starts fresh for the call and is
// restored on return, so that a nested call leaves the caller's state alone.
CasNode* CasIntegrate(CasNode* node);

// The symbolic driver: antiderivative or definite value, or the node itself
// when no method succeeds.
CasNode* CasIntegrateSymbolic(CasNode* node);
// The integration pair {F, R} of expr in var (a list node): F the
// antiderivative of what was integrated, R the rest (the integer 0 when all
// was). Consumes both; null for a null expr.
CasNode* CasIntegratePart(CasNode* expr, CasNode* var);
// 1 while antiderivatives valid only for a real variable (heaviside rules)
// may be used.
uint32_t CasGetRealRules();

// The by-parts depth and mark of the module state (read and written by the
// integration by parts).
uint32_t CasByPartsDepth();
void CasSetByPartsDepth(uint32_t depth);
uint8_t CasByPartsMark();
void CasSetByPartsMark(uint8_t mark);

// The work of one symbolic integral (CasIntegrateSymbolic): the integrands
// its methods have handed to the back-end (CasIntegrateExpr) and the memo
// did not answer. Integration by parts integrates again inside each of its
// orders and the substitutions nest up to nine markers deep, each level
// trying every method: bounded in depth, their number grows exponentially.
// Past kCasIntegrationWork such integrals every further one gives up (its
// integrand comes back as rest) and the integral answers itself
// unevaluated. Integrals the kernel solves hand over at most 36;
// scopes nest, each integral with its own count; outside one nothing is
// counted.
inline constexpr uint32_t kCasIntegrationWork = 48;
class CasIntegrationWorkScope {
 public:
  CasIntegrationWorkScope();
  ~CasIntegrationWorkScope();
  CasIntegrationWorkScope(const CasIntegrationWorkScope&) = delete;
  CasIntegrationWorkScope& operator=(const CasIntegrationWorkScope&) = delete;

 private:
  uint32_t saved_;
  bool savedOpen_;
};
// Counts one integrand handed to the back-end; false once the work is spent.
bool CasIntegrationTakeWork();
// Whether the running integral's work is spent.
bool CasIntegrationWorkSpent();

// The back-end's entry: the antiderivative of what it integrated; *rest the
// part it did not (the integer 0 when all was). Consumes expr; marker is the
// substitution marker '0' to '8'. A null expr gives null and leaves *rest.
CasNode* CasIntegrateExpr(CasNode* expr, const CasNode* var, char marker, CasNode** rest);
// The method cascade, at most 4 open at a time (a deeper call returns 0 and
// the whole expression as rest).
CasNode* CasIntegrateCascade(CasNode* expr, const CasNode* var, CasNode** rest);
// 1 for integrands recognised as having no elementary antiderivative
// (sin(x)/x, x·tan(x), ln(sin(x)), sin(e^x), ...); both only read.
int CasIsNonElementaryIntegrand(const CasNode* expr, const CasNode* var);

// The back-end's cascade depth and tan-rewrite flag (saved and reset by
// CasIntegratePart around each call of CasIntegrateExpr).
int32_t CasIntegrateCascadeDepth();
void CasSetIntegrateCascadeDepth(int32_t depth);
uint32_t CasIntegrateTanRewriteFlag();
void CasSetIntegrateTanRewriteFlag(uint32_t on);

// The back-end's rewriting tests (only read).
int CasHasTrigKernel(const CasNode* expr, const CasNode* var);
int CasHasExpOrLogKernel(const CasNode* expr, const CasNode* var);
