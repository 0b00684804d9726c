// Stand-ins for the tidying of real and imaginary parts after the complex
// normalisation (a zero imaginary part dropped, infinite parts combined),
// which the number layer's complex normalisation does not offer yet: the
// tree is returned unchanged.
#include "algebra/calculus/services/kernel_services.h"

CasNode* CasComplexPartNormalize(CasNode* tree) { return tree; }
CasNode* CasComplexPartNormalizeTree(CasNode* tree) { return tree; }
