// The result word: a node of kOpResultWord, marked final, whose arguments are
// integer nodes each holding a code; errors and results such as "Done"
// travel through trees this way. Codes below kCasErrFatal other than
// kCasResultNoSolution and kCasResultDone are errors; the kCasResult... codes
// from kCasResultUndefined up are fixed results. A word holds each code once.
#pragma once

#include <cstdint>

#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/node.h"

inline bool CasIsErrorCode(uint32_t code) { return code < kCasErrFatal && code != kCasResultNoSolution && code != kCasResultDone; }

CasNode* CasNewResultWord(uint16_t code);
// The first code of a result word (0 for any other node).
uint16_t CasResultWordCode(const CasNode* node);
// 1 when node is a result word holding code.
int CasResultWordHasCode(const CasNode* node, uint16_t code);

// Free one, two or three trees and answer a new result word.
CasNode* CasFreeAndResultWord(CasNode* node, uint16_t code);
CasNode* CasFreeTwoAndResultWord(CasNode* a, CasNode* b, uint16_t code);
CasNode* CasFreeThreeAndResultWord(CasNode* a, CasNode* b, CasNode* c, uint16_t code);

// w with the codes of every result word among n's arguments merged in (no
// code twice); n is freed. A merged word holding an error code gives way to
// a new word holding only its first error code.
CasNode* CasAbsorbIntoResultWord(CasNode* n, CasNode* w);
// A result word with code, merged with the result words among node's
// arguments; node is freed.
CasNode* CasFailWith(CasNode* node, uint16_t code);
// 1 when *slot holds a result word, or an operator node with a result word
// among its direct arguments (then *slot holds the merged word); else 0.
int CasPropagateError(CasNode** slot);
// The first error code: lists, matrices and relations are searched argument
// by argument, depth first; a result word answers its first error code.
uint16_t CasFirstErrorCode(const CasNode* tree);
// The code of the result word reached by descending first arguments through
// lists, matrices and relations (0 when there is none).
uint16_t CasLeadingResultCode(const CasNode* tree);
