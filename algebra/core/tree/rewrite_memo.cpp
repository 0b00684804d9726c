#include "algebra/core/tree/rewrite_memo.h"

#include <cstring>
#include <utility>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"

namespace {

CasRewriteMemoScope::Table* g_table = nullptr;

// The state words now, into the table's scratch vector.
const CasRewriteStateWords& StateNow(CasRewriteMemoScope::Table* table) {
  table->scratch.clear();
  table->state(&table->scratch);
  return table->scratch;
}

size_t StateBytes(const CasRewriteStateWords& state) { return state.size() * sizeof(uint32_t); }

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

CasRewriteMemoCall::CasRewriteMemoCall(CasRewriteKind kind, std::initializer_list<const CasNode*> inputs) {
  if (g_table == nullptr) return;
  table_ = g_table;
  const CasRewriteStateWords& state = StateNow(table_);
  key_.reserve(256);
  key_.push_back(static_cast<uint8_t>(kind));
  const auto* words = reinterpret_cast<const uint8_t*>(state.data());
  key_.insert(key_.end(), words, words + StateBytes(state));
  for (const CasNode* input : inputs) CasAppendImageOfTree(key_, input);
  auto it = table_->answers.find(key_);
  if (it != table_->answers.end()) found_ = &it->second;
}

CasNode* CasRewriteMemoCall::Answer(size_t i) const { return CasTreeFromImage((*found_)[i]); }

void CasRewriteMemoCall::Keep(std::initializer_list<const CasNode*> answers) {
  if (table_ == nullptr || found_ != nullptr || table_->bytes >= kCasRewriteMemoBytes) return;
  // The state now must be the one the key was made with.
  const CasRewriteStateWords& state = StateNow(table_);
  if (key_.size() < 1 + StateBytes(state) || std::memcmp(key_.data() + 1, state.data(), StateBytes(state)) != 0) return;
  std::vector<CasTreeImage> images;
  size_t bytes = key_.size();
  for (const CasNode* answer : answers) {
    if (answer != nullptr && answer->opcode == kOpResultWord) return;
    images.push_back(CasImageOfTree(answer));
    bytes += images.back().size();
  }
  table_->bytes += bytes;
  table_->answers.emplace(std::move(key_), std::move(images));
  key_.clear();
}

CasNode* CasRemembered(CasRewriteKind kind, CasNode* tree, CasNode* (*rewrite)(CasNode*)) {
  CasRewriteMemoCall memo(kind, {tree});
  if (memo.Found()) {
    CasFreeTree(tree);
    return memo.Answer(0);
  }
  CasNode* answer = rewrite(tree);
  memo.Keep({answer});
  return answer;
}
