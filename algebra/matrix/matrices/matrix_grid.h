// A matrix taken apart into a grid of element trees for the elimination
// loops, which read and replace elements many times: a grid gives each
// element in one step where the tree walks its argument chains.
#pragma once

#include <vector>

#include "algebra/core/tree/node.h"

using CasGrid = std::vector<std::vector<CasNode*>>;

// Copies of the elements of a matrix, row by row (the matrix is kept).
CasGrid CasGridOf(const CasNode* m);
// A new matrix holding the grid's elements (taken over; the grid is left
// holding nullptr).
CasNode* CasMatrixOfGrid(CasGrid& g);
// Every element still held freed.
void CasFreeGrid(CasGrid& g);
// The first result word among the elements, or nullptr.
CasNode* CasGridResultWord(const CasGrid& g);
