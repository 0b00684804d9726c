// Answers of the kernel's pure rewrites, kept while a memo scope is open.
//
// A long calculation (one symbolic integral and the integrals its methods
// try inside it) asks for the same rewrite of the same tree many times:
// the expanded evaluation, common denominators, the cancelled fraction, the
// quotient normal form, the gcd, a substitution of one candidate, the
// trigonometric collection, the partial fractions.
// Each is a function of its input trees and of the kernel's state, so an
// answer found once is the answer every later time the same trees come with
// the same state. While a scope is open, CasRewriteMemoCall keys a call by
// its kind, the state the scope's owner describes, the words of the call's
// own arguments that are not trees, the images of its input trees
// (tree_image.h) and which of their variables are bound names; an answer is kept only when the call left the state as it
// found it (no flag moved, no warning raised) and is not an error word, and
// is built again from its images on a later call. The same holds for the
// simplification and for whole calculations whose answer is such a function
// too: a symbolic integral in one variable, a limit, a limit by series.
//
// Everything kept lives outside the algebra heap, so the memo never takes
// room a calculation needs; a scope keeps at most kCasRewriteMemoBytes of
// images and stops keeping more once that is reached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "algebra/core/tree/node.h"
#include "algebra/core/tree/tree_image.h"

enum class CasRewriteKind : uint8_t {
  kCommonDenominator = 1,
  kCancelCommonFactor,
  kNormalizeQuotient,
  kTrigCollect,
  kSubstitution,
  kGcd,
  kEvaluateExpanded,
  kSimplify,
  kIntegrate,
  kLimit,
  kLimitBySeries,
  kPartialFractions,
  kResidueRootCheck,
  // Kinds from here on answer the same in every state: their keys leave the
  // state out, so that a call at another depth of a calculation finds them.
  kFactorIntTerms,
};

inline constexpr size_t kCasRewriteMemoBytes = 8u << 20;

// The words that describe the kernel state a scope's rewrites depend on. A
// state function sets the whole vector: it is handed the words of the state
// it described last.
using CasRewriteStateWords = std::vector<uint32_t>;
using CasRewriteStateFunction = void (*)(CasRewriteStateWords* words);

// Opens memoisation for its lifetime. Scopes nest; an inner scope opened
// while one is open uses the outer one's answers (they are keyed by the
// state, so they hold there as well) and adds nothing of its own.
class CasRewriteMemoScope {
 public:
  explicit CasRewriteMemoScope(CasRewriteStateFunction state);
  ~CasRewriteMemoScope();
  CasRewriteMemoScope(const CasRewriteMemoScope&) = delete;
  CasRewriteMemoScope& operator=(const CasRewriteMemoScope&) = delete;

  struct KeyHash {
    size_t operator()(const CasTreeImage& key) const {
      return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
    }
  };
  struct Table {
    CasRewriteStateFunction state = nullptr;
    CasRewriteStateWords scratch;  // the state words of the call being keyed
    // The states met, numbered in the order they came: a key holds the
    // number of its state.
    std::map<CasRewriteStateWords, uint32_t> numbers;
    std::vector<CasRewriteStateWords> states;
    uint32_t last = 0;  // the number of the state met last
    // The answers of a call, and whether the call raised the power-to-one
    // mark (the one change of state a kept call may make: it is made again
    // on a hit).
    struct Kept {
      std::vector<CasTreeImage> images;
      bool raisesPowerToOne = false;
    };
    std::unordered_map<CasTreeImage, Kept, KeyHash> answers;
    size_t bytes = 0;
  };

 private:
  Table* owned_ = nullptr;
};

// One call of a rewrite under the open scope (none open: Found is false and
// Keep does nothing).
class CasRewriteMemoCall {
 public:
  // The inputs are only read; a null input has an image too. words are the
  // call's arguments that are not trees (a mode, a depth, a direction).
  CasRewriteMemoCall(CasRewriteKind kind, std::initializer_list<const CasNode*> inputs,
                     std::initializer_list<uint32_t> words = {});
  // Whether the answers of an earlier call with these inputs and state are kept.
  bool Found() const { return found_ != nullptr; }
  // Answer i of that call, a new tree.
  CasNode* Answer(size_t i) const;
  // Keeps the answers of this call (only read) when the state is the one the
  // call started from, but for a power-to-one mark the call raised, and none
  // is an error word.
  void Keep(std::initializer_list<const CasNode*> answers);

 private:
  CasRewriteMemoScope::Table* table_ = nullptr;
  uint32_t state_ = 0;  // the number of the state the call started from
  // The kind, the state's number, the call's words, the images of the
  // inputs and their bound names, end to end.
  CasTreeImage key_;
  const CasRewriteMemoScope::Table::Kept* found_ = nullptr;
  uint32_t powerToOneBefore_ = 0;
};

// rewrite(tree) (tree consumed, the answer returned), answered by the memo
// when it can; words as for CasRewriteMemoCall.
CasNode* CasRemembered(CasRewriteKind kind, CasNode* tree, CasNode* (*rewrite)(CasNode*),
                       std::initializer_list<uint32_t> words = {});
