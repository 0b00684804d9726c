/*
 * Turns a call node into its value. The name is split into folder, name and key, a copy of the
 * arguments is evaluated as a check, and the stored variable's kind then decides between opening
 * the program window, running a function program on an argument image, and expanding an algebraic
 * body by substitution. Expansion re-enters itself through CasEvaluate, so calls share state:
 * names bound in the kernel stop self-reference, and userFunctionLevel tells the outermost
 * expansion from nested ones. Most failures come back as result words, while the function program
 * path raises its own.
 */
#include "algebra/core/variables/user_function_calls.h"

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/entries/program/program_calls.h"
#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/input/text_variables.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/variables/local_scopes.h"
#include "algebra/core/variables/variable_images.h"
#include "algebra/core/variables/variable_services.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/core/output/error_text.h"

// The null-safe second argument the arithmetic evaluators use.
using cas_arith::Second;

namespace {

// Variable nodes store names in a field of this width that need not end in a NUL, so copies are
// made into buffers one byte larger.
constexpr uint32_t kNameBytes = 8;

bool IsErrorWord(const CasNode* n) {
  return n != nullptr && n->opcode == kOpResultWord && CasIsErrorCode(CasResultWordCode(n));
}

// Flattens an argument list, whose first argument is held apart from the chain of cells for the
// rest. The vector borrows the nodes, so it is valid only until the list is freed.
std::vector<CasNode*> Items(CasNode* list) {
  std::vector<CasNode*> items;
  if (list == nullptr || list->count == 0) return items;
  items.push_back(CasFirstArg(list));
  for (CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c)) items.push_back(CasCellItem(c));
  return items;
}

// The parameter names of the text, separated by "," (a byte 0xE0 or above
// takes the next byte with it), as a list of variables.
CasNode* ParameterList(const char* text) {
  // Starts with one empty name so that characters always have a string to go to. The second byte
  // of a pair is copied unseen, since it could have the value of a comma or a space; the test of
  // p[1] keeps a lone lead byte from stepping over the NUL.
  std::vector<std::string> names(1);
  for (const char* p = text; *p != '\0'; ++p) {
    auto c = static_cast<uint8_t>(*p);
    if (c == ',') {
      names.emplace_back();
    } else if (c >= 0xE0 && p[1] != '\0') {
      names.back() += *p++;
      names.back() += *p;
    } else if (c != ' ') {
      names.back() += *p;
    }
  }
  // Empty text would otherwise count as one nameless parameter. Cleared, it gives a list of count
  // 0, which matches a call without arguments.
  if (names.size() == 1 && names[0].empty()) names.clear();
  CasNode* list = CasNewNode(kOpList, 0);
  for (const std::string& n : names) CasAppendArg(list, CasNewVariable(n.c_str()));
  return list;
}

// Every held node replaced by its argument.
CasNode* ReleaseHeld(CasNode* n) {
  if (n == nullptr || CasIsLeafOpcode(n->opcode) || n->count == 0) return n;
  CasDepthGuard guard;
  if (n->opcode == kOpHeld) {
    CasNode* inner = CasFirstArg(n);
    // The child is detached first, so that freeing the wrapper does not free the subtree about to
    // be returned. The recursion then also removes wrappers inside it.
    CasSetFirstArg(n, nullptr);
    n->count = 0;
    CasFreeTree(n);
    return ReleaseHeld(inner);
  }
  CasSetFirstArg(n, ReleaseHeld(CasFirstArg(n)));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(ReleaseHeld(CasCellItem(c)));
  return n;
}

// A variable leaf with the given name anywhere in the tree.
bool HasVariableNamed(const CasNode* n, const char* name) {
  if (n == nullptr) return false;
  CasDepthGuard guard;
  if (n->opcode == kOpVariable) {
    char var[kNameBytes + 1] = {};
    std::memcpy(var, CasVariableName(n), kNameBytes);
    return std::strcmp(var, name) == 0;
  }
  if (CasIsLeafOpcode(n->opcode) || n->count == 0) return false;
  // The name of a call is not a use of the variable.
  if (n->opcode != kOpUserFunction && HasVariableNamed(CasFirstArg(n), name)) return true;
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    if (HasVariableNamed(CasCellItem(c), name)) return true;
  return false;
}

CasNode* FinalCall(CasNode* call) {
  call->flags |= kCasFinal;
  return call;
}

// Consumes args. One buffer serves both ways: it carries the argument image in, and the result
// image is decoded from it after the run. An error word from the arguments is returned, but other
// failures are raised through CasRaiseError.
CasNode* RunFunctionProgram(const char* folder, const char* name, CasNode* args) {
  args = CasEvaluate(args);
  if (IsErrorWord(args)) return args;
  // The buffer lives on the heap: calls may nest 40 scopes deep.
  std::vector<uint8_t> buffer(kCasProgramBufferSize, 0);
  uint32_t size = ExprImageSize(args);
  // Size 0 means the tree is too large for any image. Passing this test also means the size fits
  // the 16-bit cast below.
  if (size == 0 || size > kCasProgramBufferSize) {
    CasFreeTree(args);
    CasRaiseError(kCasErrInsufficientMemory);
  }
  ExprEncodeImage(&args, buffer.data(), static_cast<uint16_t>(size));
  CasFreeTree(args);
  // This code stands when the work area flag is 0 and the program is not run at all.
  uint16_t code = kCasErrWrongArgumentType;
  if (CasGetWorkAreaEvaluationFlag() != 0) code = ProgRunFunction(folder, name, buffer.data());
  if (code != 0) CasRaiseError(static_cast<int16_t>(code));
  CasNode* result = ExprDecodeImage(buffer.data());
  if (result != nullptr) result->flags |= kCasFinal;
  return result;
}

// Consumes call and args. The steps are: evaluate arguments, parse the body, expand nested calls,
// replace parameters, and evaluate once if this is the outermost call. Once the key is bound, each
// return must unbind it, or later calls of the function would come back unexpanded.
CasNode* ExpandAlgebraic(const char* name, CasNode* call, CasNode* args, const char* key, uint8_t keepIfNumeric,
                         const char* paramText, const char* bodyText) {
  // The key is bound while its own expansion runs, so f(x) = f(x-1)+1 meets its inner call here
  // and gets it back as final instead of recursing without end.
  if (CasIsNameBound(key) != 0) {
    CasFreeTree(args);
    return FinalCall(call);
  }
  if (CasGetAssistantMode() != 0) {
    CasFreeTree(args);
    return call;
  }
  CasFreeTree(call);
  CasNode* params = ParameterList(paramText);
  if (params->count != args->count) {
    CasFreeTree(params);
    CasFreeTree(args);
    return CasNewResultWord(kCasErrArgumentCount);
  }
  // Done before the key is bound, so that in f(f(2)) the inner call can still expand. Arguments
  // containing a piecewise are substituted unevaluated.
  if (CasTreeHasOpcode(args, kOpPiecewise) == 0) {
    args = CasEvaluate(args);
    if (IsErrorWord(args)) {
      CasFreeTree(params);
      return args;
    }
  }
  // The request survives only for a single argument that is a numeric tree; the parsed body is
  // then returned as final, without substitution.
  if (keepIfNumeric != 0 && !(args->count == 1 && CasIsNumericTree(CasFirstArg(args)) != 0)) keepIfNumeric = 0;
  CasBindName(key);
  uint32_t depth = 0;
  // The scope is open only while the body is parsed. It is released before nested calls are
  // expanded, so they are given the same depth again, which the level test near the end relies on.
  if (McsOpenLocalScope(&depth) != 0) {
    CasFreeTree(params);
    CasFreeTree(args);
    CasUnbindName(key);
    return CasNewResultWord(kCasErrNestingOfSubroutines);
  }
  int32_t& level = CasState().userFunctionLevel;
  // -1 means no expansion is in progress; the outermost call records its depth here.
  if (level == -1) level = static_cast<int32_t>(depth);
  // A recurrence flag set before the parse is set again after it, whatever the parse did to it.
  uint32_t recurrence = CasGetRecurrenceFlag();
  uint32_t errorPos = 0;
  uint16_t parseCode = 0;
  CasNode* body = CasParseExpression(bodyText, &errorPos, &parseCode);
  if (recurrence != 0) CasSetRecurrenceFlag(1);
  McsReleaseLocalScope();
  if (body == nullptr) {
    CasFreeTree(params);
    CasFreeTree(args);
    CasUnbindName(key);
    return CasNewResultWord(parseCode != 0 ? parseCode : kCasErrInvalidSyntax);
  }
  if (keepIfNumeric != 0) {
    CasFreeTree(params);
    CasFreeTree(args);
    CasUnbindName(key);
    body->flags |= kCasFinal;
    level = -1;
    return body;
  }
  // The body is text in the angle unit wherever the call is evaluated: an
  // application's evaluation converts only the text it was given, so a
  // call from a graph's text is converted here too, once.
  if (CasGetAngleUnit() != 1) body = CasTreeToRadian(body);
  if (CasTreeHasOpcode(body, kOpReal) != 0 && CasGetApproxFlag() == 0) body = CasRealsToFractions(body);
  std::vector<CasNode*> paramItems = Items(params);
  std::vector<CasNode*> argItems = Items(args);
  // Remembers which parameters were bound here, so that a name already bound by an enclosing
  // expansion stays bound when these are released.
  std::vector<bool> boundHere(paramItems.size(), false);
  for (size_t i = 0; i < paramItems.size(); ++i)
    if (paramItems[i]->opcode == kOpVariable && CasIsVariableUnbound(paramItems[i]) != 0) {
      CasBindVariable(paramItems[i]);
      boundHere[i] = true;
    }
  bool nested = false;
  // Nested calls are expanded while the parameters are still names, before the arguments go in. A
  // copy is evaluated, so that if it gives an error word the body is kept as parsed. The raised
  // level makes the inner expansions return without evaluating.
  if (CasTreeHasOpcode(body, kOpUserFunction) != 0) {
    uint32_t hold = CasGetPiecewiseHold();
    CasSetPiecewiseHold(1);
    ++level;
    CasNode* expanded = CasEvaluate(CasCopyTree(body));
    --level;
    CasSetPiecewiseHold(hold);
    if (IsErrorWord(expanded)) {
      CasFreeTree(expanded);
    } else {
      CasFreeTree(body);
      body = expanded;
    }
    nested = true;
  }
  for (size_t i = 0; i < paramItems.size(); ++i)
    if (boundHere[i]) CasUnbindVariable(paramItems[i]);
  bool differs = false;
  // With parameters x, y and arguments y, 2, the body x+y becomes held(y)+y, then held(y)+held(2),
  // and finally y+2. Without the wrapper it would end as 2+2. An argument equal to its parameter
  // needs no replacement.
  for (size_t i = 0; i < paramItems.size(); ++i) {
    if (CasTreesEqual(argItems[i], paramItems[i]) != 0) continue;
    differs = true;
    // Held copies: an argument is not replaced again by a later parameter.
    CasNode* held = CasNewUnary(kOpHeld, CasCopyTree(argItems[i]));
    CasReplaceSubtree(&body, paramItems[i], held);
    CasFreeTree(held);
  }
  CasFreeTree(params);
  CasFreeTree(args);
  body = ReleaseHeld(body);
  // LU and QR are accepted only as the root of the body; anywhere deeper they make the expansion a
  // syntax error.
  if (body->opcode != kOpLU && body->opcode != kOpQR && CasTreeHasOpcode2(body, kOpLU, kOpQR) != 0)
    body = CasFailWith(body, kCasErrInvalidSyntax);
  if (IsErrorWord(body)) {
    CasUnbindName(key);
    return body;
  }
  // Catches a body that uses the function's own name as a plain variable, such as f(x) = f+x.
  // Calls of that name do not count.
  if (HasVariableNamed(body, name)) {
    CasFreeTree(body);
    CasUnbindName(key);
    return CasNewResultWord(kCasErrCircularReference);
  }
  if (CasHasDummyVariableOperator(body) != 0) CasSetPiecewiseHold(1);
  // An outermost call at depth 0 sets the level to 0. For a nested call the level is raised to 1
  // while its scope opens at depth 0 again, so the two differ and the expansion is returned
  // unevaluated, marked final.
  if (level != -1 && level != static_cast<int32_t>(depth)) {
    body->flags |= kCasFinal;
    CasUnbindName(key);
    return body;
  }
  // Nested expansions arrive marked final, and constant bits may no longer fit once arguments
  // replace parameters, so both are redone before the evaluation.
  if (differs || nested) body = CasClearFinalFlags(body);
  body = CasEvaluate(body);
  // Reset only after the evaluation, so that the next outermost call records its own depth.
  level = -1;
  CasUnbindName(key);
  return body;
}

}  // namespace

// The outputs are emptied first, so they are valid strings even on failure. Only a held name is
// split at the backslash: "main\f" gives folder "main", name "f" and key "main$f". An empty name
// also returns the name-too-long code.
uint32_t CasSplitCallName(const CasNode* nameNode, char* key, char* folder, char* name) {
  folder[0] = name[0] = key[0] = '\0';
  std::string text;
  if (nameNode->opcode == kOpVariable) {
    char var[kNameBytes + 1] = {};
    std::memcpy(var, CasVariableName(nameNode), kNameBytes);
    text = var;
  } else {
    uint32_t length = CasPrintLength(const_cast<CasNode*>(nameNode));
    // The longest printable form is 8 characters, a backslash and 8 more, 17 in all.
    if (length > 2 * kNameBytes + 1) return kCasErrNameTooLong;
    std::vector<char> out(length + 1, '\0');
    CasPrint(const_cast<CasNode*>(nameNode), out.data());
    text.assign(out.data(), strnlen(out.data(), length));
  }
  std::string f, n = text;
  if (nameNode->opcode == kOpHeldName) {
    size_t slash = text.find('\\');
    if (slash != std::string::npos) {
      f = text.substr(0, slash);
      n = text.substr(slash + 1);
    }
  }
  if (f.size() > kNameBytes || n.size() > kNameBytes || n.empty()) return kCasErrNameTooLong;
  std::strcpy(folder, f.c_str());
  std::strcpy(name, n.c_str());
  std::string k = f.empty() ? n : f + "$" + n;
  std::strcpy(key, k.c_str());
  return 0;
}

CasNode* CasClearFinalFlags(CasNode* n) {
  if (n == nullptr) return n;
  CasDepthGuard guard;
  n->flags &= static_cast<uint8_t>(~kCasFinal);
  // Leaves and empty nodes keep their constant bit; a node with arguments is constant only when
  // all its arguments are.
  if (CasIsLeafOpcode(n->opcode) || n->count == 0) return n;
  bool constant = true;
  CasNode* first = CasClearFinalFlags(CasFirstArg(n));
  constant = constant && first != nullptr && (first->flags & kCasConstant) != 0;
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) {
    CasNode* item = CasClearFinalFlags(CasCellItem(c));
    constant = constant && item != nullptr && (item->flags & kCasConstant) != 0;
  }
  if (constant)
    n->flags |= kCasConstant;
  else
    n->flags &= static_cast<uint8_t>(~kCasConstant);
  return n;
}

// Looks the variable up and dispatches on its kind. A name that is not found, or a body that
// cannot be read, gives back the call marked final, except for status 32, which is an error.
CasNode* CasExpandUserFunction(const char* folder, const char* name, CasNode* call, CasNode* args, const char* key,
                               uint8_t keepIfNumeric) {
  char where[kNameBytes + 1] = {};
  std::strncpy(where, folder, kNameBytes);
  uint8_t type = 0;
  uint8_t* record = nullptr;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  const char* start = nullptr;
  const char* end = nullptr;
  uint8_t kind = 0;
  int32_t status = CasFindVariableItem(where, name, &type, &record, &data, &size) != 0
                       ? 4
                       : GetTextVarBody(reinterpret_cast<const uint32_t*>(data), size, type, &start, &end, &kind);
  if (status != 0 || start == nullptr) {
    CasFreeTree(args);
    if (status == 32) {
      CasFreeTree(call);
      return CasNewResultWord(kCasErrNotFunctionOrProgramName);
    }
    return FinalCall(call);
  }
  switch (kind) {
    // A program yields no value: its output window is opened and the call becomes the "done"
    // result word, or an error on a landscape screen.
    case 2:
      CasFreeTree(args);
      CasFreeTree(call);
      if (IsLandscapeScreen()) return CasNewResultWord(kCasErrProgramInLandscape);
      ProgOpenOutputWindow(where, name);
      return CasNewResultWord(kCasResultDone);
    case 4:
    case 5: {
      // The body follows the parameter text up to its end mark.
      std::string body(end, static_cast<size_t>(reinterpret_cast<const char*>(data) + size - end));
      // The explicit length 2 puts the NUL in the search set as well as 0xFF. The body is cut at
      // whichever comes first, or at the end of the record.
      size_t stop = body.find_first_of(std::string("\xff\0", 2));
      if (stop != std::string::npos) body.resize(stop);
      return ExpandAlgebraic(name, call, args, key, keepIfNumeric, start, body.c_str());
    }
    default:
      CasFreeTree(call);
      return RunFunctionProgram(where, name, args);
  }
}

CasNode* CasCallUserFunction(CasNode* call) {
  uint32_t inApp = CasInAppEvaluation();
  CasBreakCheck();
  CasNode* nameNode = CasFirstArg(call);
  uint8_t op = nameNode != nullptr ? nameNode->opcode : 0;
  if (op != kOpVariable && op != kOpHeldName && op != kOpPrime1 && op != kOpPrime2 && op != kOpPrime3) {
    CasFreeTree(call);
    return CasNewResultWord(kCasErrWrongArgumentType);
  }
  char key[2 * kNameBytes + 2] = {}, folder[kNameBytes + 1] = {}, name[kNameBytes + 1] = {};
  uint32_t split = CasSplitCallName(nameNode, key, folder, name);
  if (split != 0) {
    CasFreeTree(call);
    return CasNewResultWord(static_cast<uint16_t>(split));
  }
  CasNode* argList = Second(call);
  CasNode* args = argList != nullptr ? CasCopyTree(argList) : CasNewNode(kOpList, 0);
  // Evaluates a copy only to report argument errors early and to see whether variables remain. The
  // unevaluated arguments are what is passed on.
  CasNode* evaluated = CasEvaluate(CasCopyTree(args));
  if (IsErrorWord(evaluated)) {
    CasFreeTree(args);
    CasFreeTree(call);
    return evaluated;
  }
  // With no variable left in the arguments, a call inside an application is treated like any
  // other.
  if (inApp != 0 && CasTreeHasOpcode(evaluated, kOpVariable) == 0) inApp = 0;
  CasFreeTree(evaluated);
  if (inApp == 0) return CasExpandUserFunction(folder, name, call, args, key, 0);
  // The call is copied because the expansion consumes it, and the original is still needed when
  // the result contains a "with" operator: the call itself is then returned, marked final.
  CasNode* expansion = CasExpandUserFunction(folder, name, CasCopyTree(call), args, key, 1);
  if (CasTreeHasOpcode(expansion, kOpWith) != 0) {
    CasFreeTree(expansion);
    return FinalCall(call);
  }
  CasFreeTree(call);
  return expansion;
}

CasNode* CasEvalUserFunctionCall(CasNode* call) { return CasCallUserFunction(call); }
