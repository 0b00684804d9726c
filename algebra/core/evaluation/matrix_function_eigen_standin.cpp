// Stand-in for the eigen path of the functions and non-integer powers of
// matrices (CasMatrixFunctionByEigen, CasMatrixPowerByEigen), until the eigenvalues and eigenvectors of the
// matrix library arrive: it answers "cannot" with the word Undefined.
#include "algebra/core/evaluation/matrix_arithmetic.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/result_word.h"

CasNode* CasMatrixFunctionByEigen(CasNode* node) { return CasFreeAndResultWord(node, kCasResultUndefined); }
CasNode* CasMatrixPowerByEigen(CasNode* power) { return CasFreeAndResultWord(power, kCasResultUndefined); }
