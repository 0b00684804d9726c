#include "algebra/core/tree/rewrite_memo.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/variables/bound_names.h"

namespace {

CasRewriteMemoScope::Table* g_table = nullptr;

// The state words now, into the table's scratch vector (over the words of
// the state before: the state function sets the whole vector).
const CasRewriteStateWords& StateNow(CasRewriteMemoScope::Table* table) {
  table->state(&table->scratch);
  return table->scratch;
}

// The number of the state now among the states the scope has met (a call
// keeps meeting the state of the call before it, so that one is tried
// first).
uint32_t StateNumberNow(CasRewriteMemoScope::Table* table) {
  const CasRewriteStateWords& state = StateNow(table);
  if (table->last < table->states.size() && table->states[table->last] == state) return table->last;
  auto [it, added] = table->numbers.try_emplace(state, static_cast<uint32_t>(table->states.size()));
  if (added) {
    table->states.push_back(state);
    table->bytes += state.size() * sizeof(uint32_t);
  }
  table->last = it->second;
  return it->second;
}

// One byte for each variable of the tree, in the order the image holds
// them: 1 when the name is bound. A bound name stays symbolic where a free
// one is looked up in main memory, so the same tree can answer otherwise.
void AppendBindings(CasTreeImage& key, const CasNode* tree) {
  if (tree == nullptr) return;
  if (tree->opcode == kOpVariable) {
    key.push_back(CasIsVariableUnbound(tree) ? 0 : 1);
    return;
  }
  if (tree->opcode < kCasFirstOperator) return;
  CasDepthGuard guard;
  AppendBindings(key, CasFirstArg(tree));
  for (const CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c)) AppendBindings(key, CasCellItem(c));
}

}  // namespace

CasRewriteMemoScope::CasRewriteMemoScope(CasRewriteStateFunction state) {
  if (g_table != nullptr) return;
  owned_ = new Table;
  owned_->state = state;
  g_table = owned_;
}

CasRewriteMemoScope::~CasRewriteMemoScope() {
  if (owned_ == nullptr) return;
  g_table = nullptr;
  delete owned_;
}

CasRewriteMemoCall::CasRewriteMemoCall(CasRewriteKind kind, std::initializer_list<const CasNode*> inputs,
                                       std::initializer_list<uint32_t> words) {
  if (g_table == nullptr) return;
  table_ = g_table;
  state_ = StateNumberNow(table_);
  const uint32_t keyState = kind >= CasRewriteKind::kFactorIntTerms ? UINT32_MAX : state_;
  key_.reserve(256);
  key_.push_back(static_cast<uint8_t>(kind));
  const auto* stateBytes = reinterpret_cast<const uint8_t*>(&keyState);
  key_.insert(key_.end(), stateBytes, stateBytes + sizeof state_);
  const auto* wordBytes = reinterpret_cast<const uint8_t*>(words.begin());
  key_.insert(key_.end(), wordBytes, wordBytes + words.size() * sizeof(uint32_t));
  for (const CasNode* input : inputs) CasAppendImageOfTree(key_, input);
  for (const CasNode* input : inputs) AppendBindings(key_, input);
  powerToOneBefore_ = CasPowerToOneMark();
  auto it = table_->answers.find(key_);
  if (it == table_->answers.end()) return;
  found_ = &it->second;
  // The answer stands for the call, with the mark the call raised.
  if (found_->raisesPowerToOne) CasSetPowerToOneMark(1);
}

CasNode* CasRewriteMemoCall::Answer(size_t i) const { return CasTreeFromImage(found_->images[i]); }

void CasRewriteMemoCall::Keep(std::initializer_list<const CasNode*> answers) {
  if (table_ == nullptr || found_ != nullptr || table_->bytes >= kCasRewriteMemoBytes) return;
  // The state now must be the one the key was made with, but for the
  // power-to-one mark, which a call may raise (u^0 or 1^u met on the way).
  bool raised = false;
  if (StateNumberNow(table_) != state_) {
    if (powerToOneBefore_ != 0 || CasPowerToOneMark() == 0) return;
    CasSetPowerToOneMark(0);
    const bool onlyTheMark = StateNumberNow(table_) == state_;
    CasSetPowerToOneMark(1);
    if (!onlyTheMark) return;
    raised = true;
  }
  std::vector<CasTreeImage> images;
  size_t bytes = key_.size();
  for (const CasNode* answer : answers) {
    if (answer != nullptr && answer->opcode == kOpResultWord) return;
    images.push_back(CasImageOfTree(answer));
    bytes += images.back().size();
  }
  table_->bytes += bytes;
  table_->answers.emplace(std::move(key_), CasRewriteMemoScope::Table::Kept{std::move(images), raised});
  key_.clear();
}

CasNode* CasRemembered(CasRewriteKind kind, CasNode* tree, CasNode* (*rewrite)(CasNode*),
                       std::initializer_list<uint32_t> words) {
  CasRewriteMemoCall memo(kind, {tree}, words);
  if (memo.Found()) {
    CasFreeTree(tree);
    return memo.Answer(0);
  }
  CasNode* answer = rewrite(tree);
  memo.Keep({answer});
  return answer;
}
