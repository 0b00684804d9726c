// The display of results in Assistant mode, where expressions keep the form
// they were typed in: e^1 reads e, a power 1/2 a square root, the imaginary
// unit the last factor of its product, a subtraction a sum with a negation;
// sums and products sorted for reading.
#pragma once

#include "algebra/core/tree/node.h"

// The Assistant form of a tree (consumed); sets the Assistant-display flag.
CasNode* CasAssistantDisplayForm(CasNode* tree);
// The Assistant display order (term-order mode 1): quotients a/b for the
// factors b^(-1) after a first factor, then the factors of every product
// and the terms of every sum sorted for display.
CasNode* CasOrderForAssistant(CasNode* tree);
// The display form without sorting, under term-order mode 1.
CasNode* CasTidyForAssistant(CasNode* tree);
