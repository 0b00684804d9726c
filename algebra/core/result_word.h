// The result word: a node of opcode 87, marked final, whose arguments are
// integer nodes each holding a code; errors and results such as "Done"
// travel through trees this way.
#pragma once

#include <cstdint>

#include "algebra/core/node.h"

CasNode* CasNewResultWord(uint16_t code);
// The first code of a result word (0 for any other node).
uint16_t CasResultWordCode(const CasNode* node);
// 1 when node is a result word holding code.
int CasResultWordHasCode(const CasNode* node, uint16_t code);
