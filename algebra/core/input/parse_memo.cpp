#include "algebra/core/input/parse_memo.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "algebra/core/input/parser.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/numbers/integers/bigint.h"

namespace {

// One node of a kept tree, in preorder: its 16 bytes as the parser left
// them, the integer's bytes for an integer, the number of its arguments.
struct KeptNode {
  CasNode node;
  std::vector<uint8_t> integer;
  uint32_t args = 0;
};

struct KeptParse {
  std::string text;
  uint32_t parseMode = 0;
  int assistant = 0;
  std::vector<KeptNode> nodes;
};

constexpr uint32_t kKeptParses = 8;
std::array<KeptParse, kKeptParses> g_kept;
uint32_t g_nextKept = 0;
// A tree deeper or larger than this is not kept.
constexpr uint32_t kKeptNodeLimit = 64;

bool Keepable(uint8_t opcode) {
  return opcode == kOpInteger || opcode == kOpReal || opcode == kOpVariable || opcode == kOpSum ||
         opcode == kOpProduct || opcode == kOpPower || opcode == kOpNegation;
}

// The text may be kept when no byte of it names a folder or an indirect
// name (a byte of a two-byte character counts too: the test only has to be
// safe).
bool KeepableText(const char* text) { return std::strpbrk(text, "\\#") == nullptr; }

bool Record(const CasNode* n, std::vector<KeptNode>* out, uint32_t depth) {
  if (n == nullptr || !Keepable(n->opcode) || out->size() >= kKeptNodeLimit || depth > kKeptNodeLimit) return false;
  const size_t at = out->size();
  out->push_back(KeptNode{*n, {}, 0});
  if (n->opcode == kOpInteger) {
    const auto* b = static_cast<const uint8_t*>(CasPtr(n->first));
    if (b == nullptr) return false;
    (*out)[at].integer.assign(b, b + b[1] + 2u);
    return true;
  }
  if (n->opcode < kCasFirstOperator || n->count == 0) return n->opcode < kCasFirstOperator;
  uint32_t args = 0;
  if (!Record(CasFirstArg(n), out, depth + 1)) return false;
  ++args;
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) {
    if (!Record(CasCellItem(c), out, depth + 1)) return false;
    ++args;
  }
  (*out)[at].args = args;
  return true;
}

CasNode* Rebuild(const std::vector<KeptNode>& nodes, size_t* at) {
  const KeptNode& k = nodes[(*at)++];
  auto* n = static_cast<CasNode*>(CasAlloc(sizeof(CasNode)));
  *n = k.node;
  if (k.node.opcode == kOpInteger) {
    auto* b = static_cast<uint8_t*>(CasAlloc(static_cast<uint32_t>(k.integer.size())));
    std::memcpy(b, k.integer.data(), k.integer.size());
    n->first = CasRefOf(b);
    return n;
  }
  if (k.node.opcode < kCasFirstOperator) return n;
  n->first = 0;
  n->rest = 0;
  if (k.args == 0) return n;
  n->first = CasRefOf(Rebuild(nodes, at));
  CasArgCell* last = nullptr;
  for (uint32_t i = 1; i < k.args; ++i) {
    CasArgCell* cell = CasNewCell(nullptr, nullptr);
    if (last != nullptr)
      last->next = CasRefOf(cell);
    else
      n->rest = CasRefOf(cell);
    last = cell;
    cell->item = CasRefOf(Rebuild(nodes, at));
  }
  return n;
}

}  // namespace

CasNode* CasParseTextKept(const char* text, uint32_t* errorPos, uint16_t* errorCode) {
  const uint32_t parseMode = CasGetParseMode();
  const int assistant = CasGetAssistantMode();
  const size_t length = std::strlen(text);
  for (const KeptParse& k : g_kept) {
    if (k.nodes.empty() || k.text.size() != length || k.parseMode != parseMode || k.assistant != assistant ||
        std::memcmp(k.text.data(), text, length) != 0)
      continue;
    // What the parse itself leaves besides its tree.
    CasSetRecurrenceFlag(0);
    *errorPos = 0;
    *errorCode = 0;
    size_t at = 0;
    return Rebuild(k.nodes, &at);
  }
  CasNode* tree = CasParseText(text, errorPos, errorCode);
  if (tree == nullptr || *errorCode != 0 || CasGetRecurrenceFlag() != 0 || !KeepableText(text)) return tree;
  std::vector<KeptNode> nodes;
  if (!Record(tree, &nodes, 0)) return tree;
  KeptParse& slot = g_kept[g_nextKept];
  g_nextKept = (g_nextKept + 1) % kKeptParses;
  slot.text = text;
  slot.parseMode = parseMode;
  slot.assistant = assistant;
  slot.nodes = std::move(nodes);
  return tree;
}
