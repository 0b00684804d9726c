// Commands whose result is a decision or a conversion: judge, piecewise,
// plotTest, pxlTest, strToExp and the percent operator, with the truth test
// that the relation handlers share. Failures are result words.
#pragma once

#include "algebra/core/tree/node.h"

// The handlers (each consumes its node).
CasNode* CasEvalJudge(CasNode* judge);
CasNode* CasEvalPiecewise(CasNode* piecewise);
CasNode* CasEvalPlotTest(CasNode* node);
CasNode* CasEvalPxlTest(CasNode* node);
CasNode* CasEvalStrToExp(CasNode* node);
CasNode* CasEvalPercent(CasNode* node);
// The truth test of the node's first argument (a relation or a value):
// a result word (true, false, Undefined or an error) or a value the caller
// passes on. Consumes node.
CasNode* CasJudgeRelation(CasNode* node);
// The truth test of a relation or value (consumed): judge(r) as the
// dispatcher would evaluate it, then CasJudgeRelation.
CasNode* CasJudgeValue(CasNode* relation);
// 1 true (TRUE, Identity, true), 0 false (FALSE, No Solution, false), -1
// anything else. The node is only read.
int CasTruthOf(const CasNode* value);
// A copy of the first variable met depth first (held values not entered),
// or nullptr.
CasNode* CasFirstVariableCopy(const CasNode* tree);
// The first derivative of an integral in the same variable replaced by the
// integrand; nullptr when there is none (the tree is then untouched).
CasNode* CasCancelDiffOfIntegral(CasNode* tree);
