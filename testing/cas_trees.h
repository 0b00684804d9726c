// Readable expression trees for tests: small builders and a printer that
// writes a tree in one line ("(x+(3*y))", "sin(x)", "1/2", "op99(x)"), so
// that expectations read like expressions.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "algebra/core/tree/node.h"

namespace qvtest {

CasNode* Int(int32_t v);
CasNode* Real(const char* text);  // decimal text, as Num
CasNode* Var(const char* name);
// The fraction n/d as it is, not reduced (marked constant and final).
CasNode* Frac(int32_t n, int32_t d);
// An operator node of the arguments in order (constant when they all are).
CasNode* Node(uint8_t opcode, std::initializer_list<CasNode*> args);
CasNode* Sum(std::initializer_list<CasNode*> args);
CasNode* Prod(std::initializer_list<CasNode*> args);
CasNode* List(std::initializer_list<CasNode*> items);
CasNode* Pow(CasNode* base, CasNode* exponent);

// The tree in one line: integers, reals as Text ("1.5E+0"), variables, strings in
// quotes, n/d, re+im*i for complex numbers, pi, e, (a+b), (a*b), (a^b),
// sin/cos/tan/asin/acos/atan(...), word(codes), inf(sign), opN(args).
std::string Show(const CasNode* tree);

}  // namespace qvtest
