/*
 * Turns a keyword token or a spelled name, with its argument list, into a command node. Both paths
 * first look for a statistics, integer or financial function, whose arguments are repacked behind
 * a code number, and otherwise take the opcode from the name or token tables. Recognition may
 * replace or free the list behind args, so callers must go on with the updated pointer.
 * ExprBuildCommand then checks the count and completes the node.
 */
#include "algebra/core/input/command_recognition.h"

#include <cstring>
#include <initializer_list>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/argument_free_nodes.h"
#include "algebra/core/runtime/byte_string.h"
#include "algebra/core/input/command_names.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/input/default_arguments.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/parse_tree_builder.h"
#include "algebra/core/tree/result_word.h"

namespace {

// Finance groups with completions.
constexpr uint8_t kGroupCompound = 1;
constexpr uint8_t kGroupCash = 2;
constexpr uint8_t kGroupAmortisation = 3;
constexpr uint8_t kGroupPrice = 5;
constexpr uint8_t kGroupBondDate = 16;
constexpr uint8_t kGroupStatistics = 98;
constexpr uint8_t kGroupInverse = 99;

constexpr uint16_t kTokenNormPdf = 0xE0C9;
constexpr uint16_t kTokenNormCdf = 0xE0CA;
constexpr uint16_t kTokenInvNormCdf = 0xE0D7;

bool IsFunctionToken(uint32_t token) {
  return (token >= 0xE0C9 && token <= 0xE0E9) || (token >= 0xE120 && token <= 0xE139);
}

CasNode* NewArgs() { return CasNewNode(kOpArgumentList, 0); }

CasNode* AnsArgs() { return CasAppendArg(NewArgs(), CasNewNode(kOpAns, 0)); }

// Inserts item as argument `at` (appended when at is the count or more).
void InsertAt(CasNode* list, uint32_t at, CasNode* item) {
  if (at == 0) {
    CasPrependArg(list, item);
  } else if (at >= list->count) {
    CasAppendArg(list, item);
  } else {
    // The rest cells begin with argument 1, so the walk stops at the cell of argument at - 1. For
    // at = 3 it takes one step, to argument 2; for at = 1 null stands for the first argument,
    // which has no cell.
    CasArgCell* after = CasRestCells(list);
    for (uint32_t i = 1; i + 1 < at; ++i) after = CasCellNext(after);
    CasInsertArgAfter(list, at == 1 ? nullptr : after, item);
  }
}

// The user's arguments completed by the function's defaults.
void CompleteUserArgs(const CasFunctionCodeRow& f, CasNode* user) {
  auto append = [user](int32_t v) { CasAppendArg(user, CasNewIntegerFromInt32(v)); };
  switch (f.group) {
    case kGroupCompound:
      // The two tests cascade: four arguments grow to five and then six. The zero goes in last, at
      // the index given by the code, so a, b, c, d with code 2 becomes a, b, 0, c, d, 1, 1.
      if (user->count == 4) append(1);
      if (user->count == 5) append(1);
      InsertAt(user, f.code, CasIntZero());
      return;
    case kGroupAmortisation:
      if (user->count == 5) append(1);
      if (user->count == 6) append(1);
      return;
    case kGroupPrice:
      InsertAt(user, f.code == 0 ? 0 : (f.code == 1 ? 1 : user->count), CasIntZero());
      return;
    case kGroupBondDate:
      if (f.code <= 1) {
        InsertAt(user, 5, CasIntOne());
      } else {
        // Prepending reverses the order, so the user's arguments end up behind 1, 1, 1999, 1, 1,
        // 2000.
        for (int32_t v : {2000, 1, 1, 1999, 1, 1}) CasPrependArg(user, CasNewIntegerFromInt32(v));
      }
      return;
    default:
      break;
  }
  if (f.token == kTokenNormPdf || f.token == kTokenInvNormCdf || f.token == kTokenNormCdf) {
    // The number of arguments that must be given before the defaults 1 and 0 apply: normCdf's a, b
    // becomes a, b, 1, 0. A lone p for the inverse becomes "L", p, 1, 0.
    const uint32_t first = f.token == kTokenNormCdf ? 2 : 1;
    if (user->count == first) append(1);
    if (user->count == first + 1) append(0);
    if (f.token == kTokenInvNormCdf && user->count == 3) CasPrependArg(user, CasNewString("L"));
  }
}

// args (null: no arguments) rewritten into the arguments of a finCalc or
// iFunc node; answers the opcode.
uint8_t RewriteFunction(const CasFunctionCodeRow& f, CasNode** args) {
  CasNode* user = *args != nullptr ? *args : NewArgs();
  CasNode* out = NewArgs();
  if (f.group == kCasIFuncGroup) {
    CasAppendArg(out, CasIntSmall(f.code));
    CasAppendArg(out, ExprMakeList(user));
    *args = out;
    return kOpIFunc;
  }
  CompleteUserArgs(f, user);
  CasAppendArg(out, CasIntSmall(f.group));
  CasAppendArg(out, CasIntSmall(f.code));
  // The first argument becomes a list of its own and the rest stay flat: r, L gives group, code,
  // {r}, L. This keeps within the three or four arguments finCalc accepts.
  if (f.group == kGroupCash && user->count > 0) {
    CasAppendArg(out, CasAppendArg(CasNewNode(kOpList, 0), CasPopFirstArg(user)));
    out = CasConcatArgs(out, user);
  } else {
    CasAppendArg(out, ExprMakeList(user));
  }
  *args = CasUpdateConstantFlag(out);
  return kOpFinCalc;
}

// The function whose name, lower-cased, is lower; null when none.
const CasFunctionCodeRow* FunctionByName(const char* lower) {
  for (uint32_t token = 0xE0C9; token <= 0xE139; ++token) {
    if (!IsFunctionToken(token)) continue;
    const CasFunctionCodeRow* f = CasFunctionCodeOfToken(token);
    char name[32];
    // Tokens without a function row or a keyword name are passed over.
    if (f == nullptr || !KeywordName(static_cast<uint16_t>(token), name)) continue;
    if (CasStrEqualNoCase(name, lower)) return f;
  }
  return nullptr;
}

}  // namespace

int8_t ExprRecognizeKeyword(uint16_t token, CasNode** args) {
  if (IsFunctionToken(token))
    if (const CasFunctionCodeRow* f = CasFunctionCodeOfToken(token)) return static_cast<int8_t>(RewriteFunction(*f, args));
  // Opcodes above 127 turn negative in int8_t, as 239 becomes -17, so callers cast back to
  // uint8_t.
  return static_cast<int8_t>(CasOpcodeOfToken(token));
}

int8_t ExprRecognizeName(const char* name, CasNode** args) {
  char lower[16] = {};
  for (size_t i = 0; i + 1 < sizeof lower && name[i] != '\0'; ++i) {
    const char c = name[i];
    lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  }
  const bool madeAns = *args == nullptr;
  if (madeAns) *args = AnsArgs();
  if (const CasFunctionCodeRow* f = FunctionByName(lower)) {
    const uint32_t count = (*args)->count;
    // The count is tested before the repacking, because finCalc's own check later sees just the
    // packed arguments.
    if ((f->group == kGroupAmortisation && (count < 5 || count > 7)) ||
        (f->group == kGroupCompound && (count < 4 || count > 6))) {
      *args = CasFailWith(*args, kCasErrArgumentCount);
      return static_cast<int8_t>(kOpResultWord);
    }
    return static_cast<int8_t>(RewriteFunction(*f, args));
  }
  const uint8_t op = CasOpcodeFromName(name);
  // An unknown name gives the temporary {ans} back, so the caller again holds null.
  if (op == 0 && madeAns) {
    CasFreeTree(*args);
    *args = nullptr;
  }
  return static_cast<int8_t>(op);
}

CasNode* ExprKeywordCall(const uint8_t* token, CasNode* args) {
  const uint16_t code = static_cast<uint16_t>((token[0] << 8) | token[1]);
  const uint8_t op = static_cast<uint8_t>(ExprRecognizeKeyword(code, &args));
  // A rewritten function never gets here with null, because RewriteFunction builds a list even for
  // a call without arguments.
  if (args == nullptr) {
    if (CasTakesNoArguments(op)) return CasNewNode(op, 0);
    args = CasGetImplicitAns() ? AnsArgs() : CasAppendArg(NewArgs(), CasNewResultWord(kCasErrArgumentCount));
  }
  return ExprBuildCommand(op, args, 1);
}

CasNode* ExprNameCall(const char* name, CasNode* args) {
  const bool hadArgs = args != nullptr;
  const uint8_t op = static_cast<uint8_t>(ExprRecognizeName(name, &args));
  if (op == 0) {
    CasNode* list = hadArgs ? ExprMakeList(args) : CasNewNode(kOpList, 0);
    // The length test comes after the list is built, so the list is freed along with the failure.
    if (std::strlen(name) > 8) return CasFreeAndResultWord(list, kCasErrInvalidSyntax);
    return ExprBuildCommand(kOpUserFunction, CasNewBinary(kOpArgumentList, CasNewVariable(name), list), 1);
  }
  if (op == kOpResultWord) return args;
  // The {ans} added during recognition is dropped for commands that take no arguments.
  if (!hadArgs && (op == kOpEmptyListCommand || CasTakesNoArguments(op))) {
    CasFreeTree(args);
    return CasNewNode(op, 0);
  }
  return ExprBuildCommand(op, args, 1);
}
