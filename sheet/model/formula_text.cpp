/*
 * Turns typed cell input into a marked formula tree and a formula tree back into edit-line text.
 * On the way in, ParseCellInput has CellInputKernelText rewrite ranges, absolute markers and long
 * names into a form the kernel parser accepts, then ParseRewrite replaces names and calls by
 * reference nodes and MarkFormula sets the flags. On the way out, FormulaEditText prints a copy
 * whose references are placeholders and puts the cell names into the finished text. Both
 * directions work through guarded transforms that return a new tree, so each failure path has to
 * release or hand over that tree.
 */
#include "sheet/model/formula_text.h"

#include <cstring>
#include <vector>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/numbers/integers/bigint.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/cell_reference_nodes.h"
#include "sheet/model/picture_plot/picture_plot_mode.h"
#include "sheet/model/setup_format_scope.h"

namespace {

// Also the answer for a text that grows beyond kCasOutputLimit.
constexpr int32_t kInsufficientMemory = 4;
constexpr int32_t kInvalidVariable = 2;
constexpr char kPrintedTimes[] = "\xEE\x92";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// A marker is either the typed "$" of one byte or the kernel's two-byte form; size is written just
// when one is found.
bool MarkerBefore(const std::string& s, size_t at, size_t* size) {
  if (at >= 1 && s[at - 1] == '$') return *size = 1, true;
  if (at >= 2 && s.compare(at - 2, 2, kAbsoluteMarker) == 0) return *size = 2, true;
  return false;
}

// The start of the cell name that ends at end (exclusive), or npos.
size_t LeftNameStart(const std::string& s, size_t end) {
  // Walks left over blanks, row digits, a marker, the column letters and another marker. For
  // "$A$1" with end 4 it passes 1, "$", A and "$" and returns 0.
  size_t j = end;
  while (j > 0 && s[j - 1] == ' ') --j;
  while (j > 0 && IsDigit(s[j - 1])) --j;
  size_t marker = 0;
  if (MarkerBefore(s, j, &marker)) j -= marker;
  // At most two letters name a column; take the shortest run that parses
  // only when the longer one does not.
  size_t letters = 0;
  while (letters < 2 && j - letters > 0 && IsNameLetter(s[j - letters - 1])) ++letters;
  for (size_t take = letters; take >= 1; --take) {
    size_t start = j - take;
    if (MarkerBefore(s, start, &marker)) start -= marker;
    CellAddress a;
    // The added colon makes ParseCellName answer kCellNameRangeFollows when the name reaches
    // exactly to end; any other answer rejects this run of letters.
    const std::string name = s.substr(start, end - start) + ":";
    if (ParseCellName(name.c_str(), &a) == kCellNameRangeFollows) return start;
  }
  return std::string::npos;
}

// A cell name with absolute markers can be longer than the eight bytes of
// a kernel variable name ("$BL$999" is nine with the two-byte markers):
// outside strings, such names become the call cell(column, row).
void LongNamesAsCalls(std::string* text) {
  constexpr size_t kNameBytes = 8;
  std::string& s = *text;
  bool inString = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') inString = !inString;
    // A name cannot begin inside a word or number, so a position after a letter or digit is passed
    // over.
    if (inString || (i > 0 && (IsNameLetter(s[i - 1]) || IsDigit(s[i - 1])))) continue;
    size_t j = i;
    const bool firstMarker = s.compare(j, 2, kAbsoluteMarker) == 0;
    if (firstMarker) j += 2;
    size_t letters = 0;
    while (j < s.size() && IsNameLetter(s[j]) && letters < 3) ++j, ++letters;
    // The position may equal the text's length here; compare accepts that and finds no match.
    const bool secondMarker = s.compare(j, 2, kAbsoluteMarker) == 0;
    if (secondMarker) j += 2;
    size_t digits = 0;
    while (j < s.size() && IsDigit(s[j])) ++j, ++digits;
    // Names that fit stay as they are: "$BL$99" with two-byte markers is 2+2+2+2 = 8 bytes and is
    // kept.
    if (letters == 0 || digits == 0 || (!firstMarker && !secondMarker) || j - i <= kNameBytes) continue;
    // A following letter or parenthesis means a longer word or a function call, not a cell name.
    if (j < s.size() && (IsNameLetter(s[j]) || IsDigit(s[j]) || s[j] == '(')) continue;
    CellAddress a;
    if (ParseCellName(s.substr(i, j - i).c_str(), &a) != kCellNameAtEnd) continue;
    const std::string call = PrintCellCall(a);
    s.replace(i, j - i, call);
    // Leaves i on the call's last character, so the loop's step goes past the new text and does
    // not scan it again.
    i += call.size() - 1;
  }
}

// Callback for CasGuardedTransform: it returns the node it was given or frees that node and
// returns a replacement. The range case matches only when its arguments are reference nodes
// already, so it depends on arguments being rewritten before the call that holds them.
CasNode* ParseRewrite(CasNode* node, void*) {
  switch (node->opcode) {
    case kOpVariable: {
      // A name can fill all eight bytes without a terminator, so the ninth, zeroed byte ends it.
      char name[9] = {};
      std::memcpy(name, CasVariableName(node), 8);
      CellAddress a;
      // ParseCellName skips blanks, so a name containing one is refused separately.
      if (ParseCellName(name, &a) == kCellNameAtEnd && std::strchr(name, ' ') == nullptr) {
        CasFreeTree(node);
        return NewCellReferenceNode(PackCellAddress(a));
      }
      // A marker has meaning only in a cell name; left in any other variable it is an error.
      if (std::strstr(name, kAbsoluteMarker) != nullptr) CasRaiseError(kInvalidVariable);
      return node;
    }
    case kOpString: {
      char* text = CasStringText(node);
      if (text == nullptr) return node;
      // Undoes the marker replacement of CellInputKernelText, which does not look at quotes, so a
      // string gets its "$" back. Two bytes become one, so writing in place cannot overtake
      // reading.
      char* out = text;
      for (const char* p = text; *p != '\0';) {
        if (std::strncmp(p, kAbsoluteMarker, 2) == 0) {
          *out++ = '$';
          p += 2;
        } else {
          *out++ = *p++;
        }
      }
      *out = '\0';
      return node;
    }
    case kOpUserFunction: {
      // A call holds the callee first and then a list of its arguments; only two-argument calls
      // can be cell(column, row) or a range.
      if (node->count != 2) return node;
      const CasNode* callee = CasFirstArg(node);
      const CasNode* list = CasCellItem(CasRestCells(node));
      if (callee->opcode != kOpVariable || list->opcode != kOpList || list->count != 2) return node;
      char name[9] = {};
      std::memcpy(name, CasVariableName(callee), 8);
      const int32_t function = SheetFunctionOfName(name, std::strlen(name));
      const CasNode* a = CasFirstArg(list);
      const CasNode* b = CasCellItem(CasRestCells(list));
      if (function == kSheetFunctionCell) {
        // Arguments that are not integer literals leave the call in the tree as it is.
        if (a->opcode != kOpInteger || b->opcode != kOpInteger) return node;
        // The sizes are compared as big integers first, so that the conversion to int32 and the
        // narrowing to int16 below cannot lose digits.
        if (BigIntCompareMagnitudeU16(CasIntegerValue(a), kSheetColumns) == 1 ||
            BigIntCompareMagnitudeU16(CasIntegerValue(b), kSheetRows) == 1)
          return node;
        const int32_t column = BigIntToInt32(CasIntegerValue(a)), row = BigIntToInt32(CasIntegerValue(b));
        // Rows and columns count from 1. For cell(2, 3) the column is 2 and the row 3, the reverse
        // of the order in CellAddress.
        if (column == 0 || row == 0) return node;
        CasFreeTree(node);
        return NewCellReferenceNode(PackCellAddress({static_cast<int16_t>(row), static_cast<int16_t>(column)}));
      }
      if (function == kSheetFunctionRange) {
        if (ReferenceKind(a) != kCellReferenceKind || ReferenceKind(b) != kCellReferenceKind) return node;
        // Both corners are copied out before the node is freed, because a and b point into it.
        const CellAddress first = RawReferenceCorner(CasVariableName(a), 0);
        const CellAddress second = RawReferenceCorner(CasVariableName(b), 0);
        if (CellIsInvalid(first) || CellIsInvalid(second)) return node;
        CasFreeTree(node);
        return NewRangeReferenceNode(first.row, first.column, second.row, second.column);
      }
      return node;
    }
    case kOpBindScope: {
      if (node->count < 2) return node;
      const CasNode* second = CasCellItem(CasRestCells(node));
      // Refuses a reference as the second operand or, when that operand is a list, as one of its
      // direct members.
      bool refused = ReferenceKind(second) != 0;
      if (second->opcode == kOpList && second->count > 0) {
        refused |= ReferenceKind(CasFirstArg(second)) != 0;
        for (const CasArgCell* c = CasRestCells(second); c != nullptr; c = CasCellNext(c))
          refused |= ReferenceKind(CasCellItem(c)) != 0;
      }
      if (refused) CasRaiseError(kReferenceRequired);
      return node;
    }
    default: return node;
  }
}

// Edit-line printing: each reference becomes a variable whose name is a
// placeholder (control bytes and its index), replaced by the cell name in
// the printed text; strings are escaped.
struct EditPrintContext {
  std::vector<std::string> names;
};

// The closing byte keeps index 1 from matching the start of index 12 when the names are put back.
std::string Placeholder(size_t index) { return "\x01" + std::to_string(index) + "\x01"; }

// The counterpart of ParseRewrite for printing, with the same ownership: a replaced node is freed
// here. The text needed from it is built before that.
CasNode* EditPrintRewrite(CasNode* node, void* context) {
  auto* edit = static_cast<EditPrintContext*>(context);
  if (node->opcode == kOpString) {
    const char* text = CasStringText(node);
    if (text == nullptr) return node;
    std::string escaped;
    for (const char* p = text; *p != '\0'; ++p) {
      // Backslashes and quotes get a backslash, which FormulaEditText relies on to tell an inner
      // quote from the end of a string.
      if (*p == '\\' || *p == '"') escaped += '\\';
      escaped += *p;
    }
    CasFreeTree(node);
    return CasNewString(escaped.c_str());
  }
  const int kind = ReferenceKind(node);
  if (kind == 0) return node;
  const uint8_t* name = CasVariableName(node);
  // Picture Plot's columns print by their mapped numbers (x, y, t).
  const bool picturePlot = SheetPicturePlotMode();
  auto corner = [&](int which) {
    CellAddress a = RawReferenceCorner(name, which);
    if (picturePlot && a.column != 0) a.column = PicturePlotColumnIn(a.column);
    return a;
  };
  std::string text = PrintCellName(corner(0));
  if (kind == kRangeReferenceKind) text += ":" + PrintCellName(corner(1));
  edit->names.push_back(text);
  CasFreeTree(node);
  // The name was appended just above, so its index is size - 1; FormulaEditText finds it again by
  // that index.
  return CasNewVariable(Placeholder(edit->names.size() - 1).c_str());
}

bool InSet(uint8_t opcode, const uint8_t* set, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (set[i] == opcode) return true;
  return false;
}

constexpr uint8_t kConstantOpcodes[] = {kOpFraction, kOpComplex,  kOpPi,    kOpEuler, kOpImaginaryUnit, kOpInfinity,
                                        kOpIdentity, kOpNoSolution, kOpUndefined, kOpFalse, kOpTrue};
constexpr uint8_t kLastPlainOperator = 32;

// The arguments in order, leaving out null ones; a leaf gives an empty vector.
std::vector<CasAppNode*> ArgsOf(CasAppNode* node) {
  std::vector<CasAppNode*> args;
  if (!AppNodeIsOperator(node)) return args;
  if (node->payload != nullptr) args.push_back(static_cast<CasAppNode*>(node->payload));
  for (CasAppCell* c = node->rest; c != nullptr; c = c->next)
    if (c->item != nullptr) args.push_back(c->item);
  return args;
}

}  // namespace

// A null node, another opcode or a missing payload all read as the empty string, so the result can
// be used without a null test.
const char* AppStringChars(const CasAppNode* node) {
  return node != nullptr && node->opcode == kOpString && node->payload != nullptr
             ? static_cast<const char*>(node->payload)
             : "";
}

// Rewrites each name:name pair as a range call, since the later steps work on calls. The output is
// assigned only on success.
int32_t ConvertRangeText(const std::string& text, std::string* out) {
  std::string s = text;
  size_t from = 0;
  for (;;) {
    const size_t colon = s.find(':', from);
    if (colon == std::string::npos) break;
    // Moved past this colon first, so that each continue below goes on to the next one.
    from = colon + 1;
    const size_t start = LeftNameStart(s, colon);
    if (start == std::string::npos) continue;
    CellAddress first, second;
    const char* rest = nullptr;
    if (ParseCellName(s.c_str() + start, &first) != kCellNameRangeFollows) continue;
    const int32_t status = ParseCellName(s.c_str() + colon + 1, &second, &rest);
    // The right name may be followed by other text or a further colon; the converted part then
    // ends with the name.
    if (status != kCellNameAtEnd && status != kCellNameTextFollows && status != kCellNameRangeFollows) continue;
    // The right name ends before the blanks ParseCellName skipped.
    size_t end = static_cast<size_t>(rest - s.c_str());
    while (end > colon + 1 && s[end - 1] == ' ') --end;
    std::string call = PrintRangeCall(first, second);
    // In "2A1:B3" the name starts at 1, after a digit, so the call gets a "*" in front; without it
    // the 2 and the call's name would run together.
    if (start > 0 && (IsNameLetter(s[start - 1]) || IsDigit(s[start - 1]))) call = "*" + call;
    s.replace(start, end - start, call);
    if (s.size() > static_cast<size_t>(kCasOutputLimit)) return kInsufficientMemory;
    from = start + call.size();
  }
  *out = std::move(s);
  return 0;
}

// A null text is treated as empty. The steps keep their order: ranges while "$" is still typed
// text, then markers, then long names.
int32_t CellInputKernelText(const char* text, std::string* out) {
  std::string converted;
  if (int32_t code = ConvertRangeText(text != nullptr ? text : "", &converted)) return code;
  out->clear();
  for (char c : converted) {
    if (c == '$')
      *out += kAbsoluteMarker;
    else
      *out += c;
  }
  // Must follow the marker replacement, because it looks for the two-byte markers and counts their
  // bytes.
  LongNamesAsCalls(out);
  // Checked again, as both markers and calls lengthen the text after ConvertRangeText's own test.
  return out->size() > static_cast<size_t>(kCasOutputLimit) ? kInsufficientMemory : 0;
}

// On return the holder has the parsed tree, or on some failures a result word or the refused tree,
// so callers must go by the returned code and not by whether a tree is present.
int32_t ParseCellInput(const char* text, uint32_t* errorPos, QVExpression* holder) {
  uint32_t scratch = 0;
  if (errorPos == nullptr) errorPos = &scratch;
  *errorPos = 0;
  holder->SetTree(nullptr);
  std::string kernelText;
  if (int32_t code = CellInputKernelText(text, &kernelText)) {
    // No parse took place, so the code is stored as a result word in place of a tree.
    holder->SetTree(CasNewResultWordAppHeap(static_cast<uint16_t>(code)));
    return code;
  }
  const uint32_t savedMode = CasGetParseMode();
  CasSetParseMode(0);
  int32_t code = holder->SetText(kernelText.c_str(), 0, errorPos, 1);
  // Restored before the code is tested, so that a syntax error cannot leave the parse mode
  // changed.
  CasSetParseMode(savedMode);
  if (code != 0) return code;
  int32_t transformCode = 0;
  CasAppNode* tree = CasGuardedTransform(holder->GetTree(), ParseRewrite, nullptr, &transformCode);
  // An undefined part anywhere makes the whole input undefined, so the tree is replaced by that
  // single node.
  if (tree != nullptr && transformCode == 0 && CasTreeHasOpcodeGuarded(tree, kOpUndefined, 0, 0) != 0 &&
      tree->opcode != kOpUndefined) {
    FreeExprTreeWith(tree, CasAppHeapRelease);
    tree = CasNewUndefinedAppHeap();
  }
  // Set before the transform's code is tested, so the holder does not keep the tree from before
  // the rewrite.
  holder->SetTree(tree);
  if (transformCode != 0) return transformCode;
  if (tree != nullptr && tree->opcode == kOpResultWord) {
    code = CasResultWordCodeGuarded(tree);
    if (code != 0) return code;
  }
  // Tested after the tree is stored, so the holder still has the refused formula when
  // kCommandInCell is returned.
  if (TreeHasRefusedCommand(tree)) return kCommandInCell;
  MarkFormula(holder->GetTree());
  return 0;
}

// Applies the same rewrite as typed input to an existing tree. On failure the caller's tree is
// untouched and the partial result is released; the old tree is freed only after success.
int32_t ConvertStoredReferences(CasAppNode** tree) {
  int32_t code = 0;
  CasAppNode* converted = CasGuardedTransform(*tree, ParseRewrite, nullptr, &code);
  if (code != 0) {
    FreeExprTreeWith(converted, CasAppHeapRelease);
    return code;
  }
  FreeExprTreeWith(*tree, CasAppHeapRelease);
  *tree = converted;
  return 0;
}

bool TreeHasRefusedCommand(const CasAppNode* tree) {
  static constexpr uint8_t kRefused[] = {kOpLU, kOpQR, kOpStrToExp, kOpStore};
  return TreeHasOpcode(tree, kRefused, 4);
}

// Sets the constant flag on each operator and the references and equals flags on the root only.
// Leaves are read, not marked, so their constant flags must be right before the call.
void MarkFormula(CasAppNode* tree) {
  if (tree == nullptr) return;
  // Children before parents: the reversed parents-first order.
  std::vector<CasAppNode*> order;
  ForEachAppNode(tree, [&](CasAppNode* n) {
    order.push_back(n);
    return true;
  });
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    CasAppNode* n = *it;
    if (!AppNodeIsOperator(n)) continue;
    bool constant;
    if (InSet(n->opcode, kConstantOpcodes, sizeof kConstantOpcodes)) {
      constant = true;
    } else if (n->opcode == kOpConst) {
      constant = false;
    } else {
      // Starts as true, so an operator without arguments counts as constant; one argument without
      // the flag is enough to clear it.
      constant = true;
      for (CasAppNode* a : ArgsOf(n)) constant &= (a->flags & kFormulaConstant) != 0;
    }
    // Written in both cases, so marking a tree again after a change drops outdated flags.
    n->flags = static_cast<uint8_t>(constant ? n->flags | kFormulaConstant : n->flags & ~kFormulaConstant);
  }
  // Plain: constant leaves, the constant opcodes, operators up to opcode 32
  // over plain arguments; never const.
  bool plain = true;
  bool references = false;
  ForEachAppNode(tree, [&](CasAppNode* n) {
    references |= ReferenceKind(n) != 0;
    if (!AppNodeIsOperator(n)) {
      plain &= (n->flags & kFormulaConstant) != 0;
    } else if (n->opcode == kOpConst) {
      // A const operator is neither constant nor plain, whatever its arguments are.
      plain = false;
    } else if (!InSet(n->opcode, kConstantOpcodes, sizeof kConstantOpcodes) && n->opcode > kLastPlainOperator) {
      plain = false;
    }
    return true;
  });
  tree->flags = static_cast<uint8_t>(references ? tree->flags | kFormulaHasReferences
                                                : tree->flags & ~kFormulaHasReferences);
  // The equals flag is the reverse of plain: one leaf that is not constant, or one other operator
  // above 32, sets it.
  tree->flags = static_cast<uint8_t>(plain ? tree->flags & ~kFormulaEquals : tree->flags | kFormulaEquals);
}

// Gives an empty text for a null tree with status 0, and for a failure with the code in status.
std::string FormulaEditText(const CasAppNode* tree, int32_t* status) {
  *status = 0;
  if (tree == nullptr) return std::string();
  EditPrintContext context;
  int32_t code = 0;
  // The references are replaced in the transform's result, so the cell's own tree keeps them.
  CasAppNode* copy = CasGuardedTransform(tree, EditPrintRewrite, &context, &code);
  if (code != 0) {
    FreeExprTreeWith(copy, CasAppHeapRelease);
    *status = code;
    return std::string();
  }
  char* printed = nullptr;
  {
    SetupFormatScope normal1(0, 1);
    printed = CasTreeToText(copy, CasAppHeapAlloc, 1, &code);
    if (code != 0) {
      // The formula's text, not its value: a formula whose numbers are not
      // real (=√(-4) in Real mode) is printed as in Complex mode, so that
      // the edit line keeps it as typed; its value shows the error.
      CasAppHeapRelease(printed);
      // The kernel flag is global state, so it is saved and put back around this one print; code
      // then holds the second attempt's outcome.
      const uint32_t complex = CasGetKernelComplexFlag();
      CasSetKernelComplexFlag(1);
      printed = CasTreeToText(copy, CasAppHeapAlloc, 1, &code);
      CasSetKernelComplexFlag(complex);
    }
  }
  FreeExprTreeWith(copy, CasAppHeapRelease);
  std::string text = printed != nullptr && code == 0 ? printed : "";
  CasAppHeapRelease(printed);
  if (code != 0) {
    *status = code;
    return std::string();
  }
  // The edit line writes products with "*" as typed, not with the
  // printer's multiplication sign (strings keep theirs).
  std::string typed;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    // A quote after a backslash belongs to the string, as EditPrintRewrite wrote it, and does not
    // switch the state.
    if (text[i] == '"' && (i == 0 || text[i - 1] != '\\')) inString = !inString;
    if (!inString && text.compare(i, 2, kPrintedTimes) == 0) {
      typed += '*';
      // The printed sign is two bytes, so its second one is skipped as well.
      ++i;
    } else {
      typed += text[i];
    }
  }
  text = std::move(typed);
  for (size_t i = 0; i < context.names.size(); ++i) {
    const std::string placeholder = Placeholder(i);
    // A placeholder that the printed text does not contain is passed over.
    const size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), context.names[i]);
  }
  return text;
}
