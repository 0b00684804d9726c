// What the integration methods share beyond integration_rules.h: the
// temporary symbol bound for the length of a scope, and the tests of the
// kernel words they look for.
#pragma once

#include <cstdint>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

// Argument i of a node the caller only reads.
inline CasNode* CasArgOf(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }
// The value of an integer node known to be small (degrees, exponents).
inline int32_t CasSmallInt(const CasNode* integer) { return BigIntToInt32(CasIntegerValue(integer)); }

// A variable of the given name, entered in the table of bound names for the
// scope so that it stays symbolic, then unbound and freed on every exit (a
// raise included).
class BoundSymbol {
 public:
  explicit BoundSymbol(const char* name);
  ~BoundSymbol();
  BoundSymbol(const BoundSymbol&) = delete;
  BoundSymbol& operator=(const BoundSymbol&) = delete;
  const CasNode* node() const { return node_; }

 private:
  CasNode* node_;
};

// 1 when the tree holds an infinity node.
int CasHoldsInfinity(const CasNode* tree);
