// Folder apps/main/verify: the Verify window, which checks each rewritten
// line against the first one through the algebra kernel, and its record.
// It calls the Main application's strip windows, the framework, the shell,
// the 2D math objects and the kernel's public entries.
//
// The check's kernel side: one command text evaluated with every one-letter
// name kept a free symbol, decimals read as exact fractions and, in the
// positive-real mode, the variables assumed positive.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/core/tree/node.h"

// What a check evaluates: a line alone, the judge or difference test, the
// ratio test.
enum class VerifyKind : uint8_t { kAlone = 0, kCompare = 1, kRatio = 2 };

// The window's assumption modes.
constexpr uint8_t kVerifyModeComplex = 0;
constexpr uint8_t kVerifyModeReal = 1;
constexpr uint8_t kVerifyModePositive = 2;

// Evaluates one check command. error receives the code (0 for none). The
// answer is the printed result for the comparing kinds ("0" for TRUE and for
// a list or matrix of zeros when kind is kCompare), always empty for
// kAlone and on an error. pass is 0 for kAlone, 1 or 2 otherwise (2 wraps
// every variable in abs in the positive-real mode).
std::string VerifyEvaluate(const std::string& text, uint32_t& error, VerifyKind kind, uint8_t mode, uint8_t pass);

// Set by the check of a line alone when its value is a list or a matrix or
// its text holds the with-operator: the judge test is then skipped.
bool VerifyReferenceIsListOrWith();

// The tree steps of the evaluation (over the kernel heap; they may raise).
void VerifyBindLetters();
void VerifyAssumePositive(CasNode* tree);
CasNode* VerifyWrapInAbs(CasNode* tree);
