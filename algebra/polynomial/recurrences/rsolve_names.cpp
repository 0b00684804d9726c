// The sequence-name functions of rSolve: name sets, the initial names and
// the relabelling between the three letters.
#include "algebra/polynomial/recurrences/rsolve_names.h"

#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"

namespace {

// The low byte of a two-byte sequence name, or 0 for any other variable.
uint8_t SeqLow(const CasNode* node) {
  // The bytes are tested in order, so a name that ends after the prefix is rejected before its
  // third byte is read. No table entry is 0, which leaves 0 free to mean "not a sequence name".
  if (node == nullptr || node->opcode != kOpVariable) return 0;
  const uint8_t* name = CasVariableName(node);
  if (name[0] != kSeqNamePrefix || name[1] == 0 || name[2] != 0) return 0;
  return name[1];
}

bool IsIndexN(const CasNode* node) {
  if (node == nullptr || node->opcode != kOpVariable) return false;
  const uint8_t* name = CasVariableName(node);
  return name[0] == 'n' && name[1] == 0;
}

// Letter and shift of a term name (shift 0 to 2), false for others.
bool ParseTerm(uint8_t low, int* letter, int* shift) {
  // The table bytes are all distinct, so at most one pair matches: 0x3C gives letter 1, shift 1,
  // which is bₙ₊₁. The outputs stay untouched when nothing matches.
  for (int l = 0; l < 3; ++l) {
    for (int s = 0; s < 3; ++s) {
      if (kSeqTermLow[l][s] == low) {
        *letter = l;
        *shift = s;
        return true;
      }
    }
  }
  return false;
}

bool ParseInitial(uint8_t low, int* letter, int* index) {
  for (int l = 0; l < 3; ++l) {
    for (int i = 0; i < 3; ++i) {
      if (kSeqInitialLow[l][i] == low) {
        *letter = l;
        *index = i;
        return true;
      }
    }
  }
  return false;
}

// Set membership of a sequence name (letter, shift) for a term, (letter,
// index) for an initial name.
bool InSet(uint32_t set, bool term, int letter, int k) {
  // The cases turn the set number into a letter or shift by subtraction, so the enum values must
  // stay consecutive within each group. Set 9, for example, gives letter 9 − 8 = 1.
  switch (set) {
    case kSeqSetAny: return true;
    case kSeqSetForeignA1: case kSeqSetForeignB1: case kSeqSetForeignC1:
      // The letter's own terms reach only shift 1 here, so aₙ₊₂ and all initial names, even a₀,
      // count as foreign to letter a.
      return !(term && letter == static_cast<int>(set) - 1 && k <= 1);
    case kSeqSetForeignA2: case kSeqSetForeignB2: case kSeqSetForeignC2:
      return !(term && letter == static_cast<int>(set) - 8);
    case kSeqSetAn: case kSeqSetAn1: case kSeqSetAn2:
      return term && letter == 0 && k == static_cast<int>(set) - 4;
    case kSeqSetNotSystem:
      // The only names outside this set are aₙ, aₙ₊₁, bₙ and bₙ₊₁.
      return !term || letter == 2 || k == 2;
    case kSeqSetBn: case kSeqSetBn1:
      return term && letter == 1 && k == static_cast<int>(set) - 12;
    case kSeqSetA0: case kSeqSetA1: case kSeqSetA2:
      return !term && letter == 0 && k == static_cast<int>(set) - 14;
    case kSeqSetB0: case kSeqSetB1:
      return !term && letter == 1 && k == static_cast<int>(set) - 17;
    default: return false;
  }
}

// n is tested apart from InSet because it has no letter or shift. The foreign sets leave it out,
// since a relation may use n freely.
bool SetHasIndex(uint32_t set) {
  return set == kSeqSetAny || set == kSeqSetIndex || set == kSeqSetNotSystem;
}

CasNode* SeqVariable(uint8_t low) {
  const char name[3] = {static_cast<char>(kSeqNamePrefix), static_cast<char>(low), 0};
  return CasNewVariable(name);
}

// The new low byte of a name under a relabelling mode (the name unchanged
// when the mode leaves it).
uint8_t Relabelled(uint8_t low, uint32_t mode) {
  int letter = 0, k = 0;
  bool term = ParseTerm(low, &letter, &k);
  if (!term && !ParseInitial(low, &letter, &k)) return low;
  // The lookup keeps the kind and the shift or index and changes only the letter, so a swap of a
  // and b turns aₙ₊₁ into bₙ₊₁ and a₁ into b₁.
  auto table = [&](int l) { return term ? kSeqTermLow[l][k] : kSeqInitialLow[l][k]; };
  switch (mode) {
    case kSeqSwapAB: return letter == 0 ? table(1) : letter == 1 ? table(0) : low;
    case kSeqSwapAC: return letter == 0 ? table(2) : letter == 2 ? table(0) : low;
    case kSeqSwapBC: return letter == 1 ? table(2) : letter == 2 ? table(1) : low;
    // The term test keeps the initial name a₁ as it is, although its k is also 1.
    case kSeqAn1ToAn: return term && letter == 0 && k == 1 ? kSeqTermLow[0][0] : low;
    case kSeqAn2ToAn: return term && letter == 0 && k == 2 ? kSeqTermLow[0][0] : low;
    case kSeqAn2ToAn1: return term && letter == 0 && k == 2 ? kSeqTermLow[0][1] : low;
    default: return low;
  }
}

void RelabelWalk(CasNode* node, uint32_t mode) {
  CasDepthGuard guard;
  if (node->opcode == kOpVariable) {
    uint8_t low = SeqLow(node);
    // Old and new names are both two bytes long, so the byte is overwritten in place. Each name is
    // computed from its old value in a single pass, so a swap needs no temporary letter.
    if (low != 0) CasVariableName(node)[1] = Relabelled(low, mode);
    return;
  }
  if (node->opcode < kOpFraction || node->count == 0) return;
  RelabelWalk(CasFirstArg(node), mode);
  for (CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) RelabelWalk(CasCellItem(c), mode);
}

}  // namespace

int CasSeqNameEquals(const uint8_t* a, const uint8_t* b) {
  for (int i = 0; i < 8; ++i) {
    if (a[i] != b[i]) return 0;
    if (a[i] == 0) return 1;
  }
  return 1;
}

int CasSeqParseInitialName(uint32_t allowIndex2, const uint8_t* name, int* letter, int* index) {
  if (name[0] != kSeqNamePrefix || name[1] == 0 || name[2] != 0) return 0;
  int l = 0, i = 0;
  if (!ParseInitial(name[1], &l, &i)) return 0;
  // a₂, b₂ and c₂ are refused here before the outputs are written, so the caller's letter and
  // index keep their old values.
  if (i == 2 && allowIndex2 == 0) return 0;
  *letter = l;
  *index = i;
  return 1;
}

int CasSeqIsName(const CasNode* node, uint32_t set) {
  if (IsIndexN(node)) return SetHasIndex(set) ? 1 : 0;
  uint8_t low = SeqLow(node);
  // The index set holds n alone, and n was answered above, so a two-byte name cannot belong to it.
  if (low == 0 || set == kSeqSetIndex) return 0;
  int letter = 0, k = 0;
  if (ParseTerm(low, &letter, &k)) return InSet(set, true, letter, k) ? 1 : 0;
  if (ParseInitial(low, &letter, &k)) return InSet(set, false, letter, k) ? 1 : 0;
  // A name with the right prefix but a low byte in neither table ends here, even for kSeqSetAny.
  return 0;
}

int CasSeqHasName(const CasNode* tree, uint32_t set) {
  CasDepthGuard guard;
  if (tree == nullptr) return 0;
  if (tree->opcode < kOpFraction) return CasSeqIsName(tree, set);
  if (tree->count == 0) return 0;
  if (CasSeqHasName(CasFirstArg(tree), set)) return 1;
  for (CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c)) {
    if (CasSeqHasName(CasCellItem(c), set)) return 1;
  }
  return 0;
}

void CasSeqRelabel(CasNode** slot, uint32_t mode) {
  if (*slot != nullptr) RelabelWalk(*slot, mode);
}

// Neither argument is range-checked: both must be 0 to 2, or the table is read out of bounds.
CasNode* CasSeqTerm(int letter, int shift) { return SeqVariable(kSeqTermLow[letter][shift]); }
CasNode* CasSeqInitial(int letter, int index) { return SeqVariable(kSeqInitialLow[letter][index]); }
CasNode* CasSeqIndex() { return CasNewVariable("n"); }
