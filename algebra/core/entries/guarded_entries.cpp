/*
 * Takes entry lines, function texts and edit texts through the kernel: the tokens are parsed or
 * executed inside CasGuard and the tree is finished by CasResultToDisplay. An error raised there
 * comes back as a code, which an entry called inside another guard raises again for the outer one.
 * A statement leaves g_statementResult at 1, so a following non-statement call takes its text as
 * that statement's printed result. Evaluation is done in radians, with conversions before and
 * after unless the angle unit is 1. The function-text entries return an encoded image from the
 * caller's allocator, the others a kernel tree.
 */
#include "algebra/core/entries/guarded_entries.h"

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/angles/angle_marks.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/entries/program/program_calls.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/variables/bound_names.h"
#include "storage/objects/calc_text.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/variables/variables.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/entries/program/statement_runner.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "numbers/obcd.h"
#include "platform/break_poll.h"

// The parse entry (parser.h; its token names clash with the tokeniser's).
CasNode* CasParseText(const char* text, uint32_t* errorPos, uint16_t* errorCode);

namespace {

// Sets the kept-decimal read for a scope, cleared also when a parse raises.
struct DecimalLiteralsKept {
  explicit DecimalLiteralsKept(bool on) { CasSetDecimalLiteralsKept(on ? 1 : 0); }
  ~DecimalLiteralsKept() { CasSetDecimalLiteralsKept(0); }
  // Copying is barred because the copy's destructor would clear the setting while the first scope
  // still needs it.
  DecimalLiteralsKept(const DecimalLiteralsKept&) = delete;
  DecimalLiteralsKept& operator=(const DecimalLiteralsKept&) = delete;
};

constexpr uint32_t kBufferSize = 30720;
// Set to 1 once a statement has run. The next non-statement call uses it to choose the string
// escaping and the approximation, then clears it.
uint8_t g_statementResult = 0;

// The whole token text equals a fixed text, ASCII letters without regard to case.
bool EqualsNoCase(const uint8_t* tokens, const char* fixed) {
  size_t n = std::strlen(fixed);
  // Equal lengths are required first, so the loop stays inside both texts and a longer text that
  // merely starts with the fixed words does not match.
  if (std::strlen(reinterpret_cast<const char*>(tokens)) != n) return false;
  for (size_t i = 0; i < n; ++i) {
    auto a = static_cast<uint8_t>(tokens[i]), b = static_cast<uint8_t>(fixed[i]);
    if (a >= 'A' && a <= 'Z') a = static_cast<uint8_t>(a + 32);
    if (b >= 'A' && b <= 'Z') b = static_cast<uint8_t>(b + 32);
    if (a != b) return false;
  }
  return true;
}

// Removes every byte 0x02 that directly precedes the token 0xE0 0x09.
void RemoveStoreMarks(uint8_t* tokens) {
  // Writing in place works because out never gets ahead of p. The bytes 02 E0 09 become E0 09,
  // while a 02 before anything else is copied.
  uint8_t* out = tokens;
  for (const uint8_t* p = tokens; *p != 0; ++p) {
    if (*p == 0x02 && p[1] == 0xE0 && p[2] == 0x09) continue;
    *out++ = *p;
  }
  *out = 0;
}

// A guarded run of body; an error inside a nested entry passes outward.
template <class Body>
int Guarded(Body&& body) {
  int code = CasGuard(static_cast<Body&&>(body));
  if (code != 0 && CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
  return code;
}

void SetComplexFlagFromSetup() { CasSetKernelComplexFlag(CasShellGetSetupFlag(3) == 2 ? 1 : 0); }

// Rewrites string leaves in one of three modes. Mode 0 removes escaping and turns byte 0x05 into a
// quote; mode 1 puts a backslash before a quote and doubles a backslash; mode 2 escapes quotes but
// leaves backslashes single. The two characters \" thus become " in mode 0, \\\" in mode 1 and \\"
// in mode 2.
CasNode* EscapeWalk(CasNode* n, uint8_t mode) {
  if (n == nullptr) return n;
  CasDepthGuard guard;
  if (n->opcode == kOpString) {
    const char* text = CasStringText(n);
    if (text == nullptr) return n;
    std::vector<char> out;
    for (const char* p = text; *p != '\0'; ++p) {
      auto c = static_cast<uint8_t>(*p);
      // A byte from 0xE0 up is copied together with the byte after it, so that a second byte equal
      // to a quote or a backslash is not mistaken for one.
      if (c >= 0xE0 && p[1] != '\0') {
        out.push_back(*p);
        out.push_back(*++p);
        continue;
      }
      if (c == '"' || c == 0x05) {
        if (mode != 0) out.push_back('\\');
        out.push_back(mode == 0 ? '"' : *p);
      } else if (c == '\\') {
        if (mode == 1) {
          out.push_back('\\');
          out.push_back('\\');
        } else if (mode == 0) {
          // The character after a backslash is taken over as it stands; a backslash at the very
          // end is dropped.
          if (p[1] != '\0') out.push_back(*++p);
        } else {
          out.push_back('\\');
        }
      } else {
        out.push_back(*p);
      }
    }
    out.push_back('\0');
    CasFree(CasStringText(n));
    // The new text may be longer than the old one, so the leaf gets a new block instead of being
    // overwritten.
    n->first = CasRefOf(CasStrDup(out.data()));
    return n;
  }
  if (n->opcode < kOpFraction || n->count == 0) return n;
  CasSetFirstArg(n, EscapeWalk(CasFirstArg(n), mode));
  // For a held name only the first argument is walked; the others stay as they are.
  if (n->opcode == kOpHeldName) return n;
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(EscapeWalk(CasCellItem(c), mode));
  return n;
}

// Puts a real factor in front of a two-argument complex node by way of a raw product. The walk
// stops at that node, while other operators have their arguments replaced in place.
CasNode* WrapComplex(CasNode* n) {
  if (n == nullptr) return n;
  CasDepthGuard guard;
  if (n->opcode == kOpComplex && n->count == 2) {
    OBCD factor;
    BcdFromInt16(1, &factor);
    CasNode* im = CasCellItem(CasRestCells(n));
    if (im->opcode == kOpReal) {
      OBCD v = CasRealValue(im);
      OBCD minusOne;
      BcdFromInt16(-1, &minusOne);
      if (std::memcmp(v.b, minusOne.b, 12) == 0) {
        OBCD one;
        BcdFromInt16(1, &one);
        CasSetRealValue(im, one);
        BcdFromInt16(-1, &factor);
      }
    }
    return CasNewBinaryRaw(kOpProduct, CasNewReal(factor), n);
  }
  if (n->opcode < kOpFraction || n->count == 0) return n;
  CasSetFirstArg(n, WrapComplex(CasFirstArg(n)));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(WrapComplex(CasCellItem(c)));
  return n;
}

}  // namespace

uint8_t CasGetStatementResultFlag() { return g_statementResult; }
void CasClearStatementResultFlag() { g_statementResult = 0; }

// A recognised word becomes a node and *code is cleared, which tells the caller that nothing is
// left to raise. For another code the answer is null and *code stays, ready to be raised.
CasNode* CasSpecialWordToNode(uint16_t* code) {
  uint8_t op = 0;
  switch (*code) {
    case kCasResultTrue: op = kOpTrue; break;
    case kCasResultFalse: op = kOpFalse; break;
    case kCasResultUndefined: op = kOpUndefined; break;
    case kCasResultNoSolution: op = kOpNoSolution; break;
    case kCasResultDone: op = kOpDone; break;
    default: return nullptr;
  }
  *code = 0;
  return CasNewNode(op, 0);
}

void CasEscapeStringLeaves(CasNode** tree, uint8_t mode) { *tree = EscapeWalk(*tree, mode); }

CasNode* CasWrapComplexForFormat(CasNode* tree) { return WrapComplex(tree); }

// Returns 0 with the tree in *outTree, or an error code. With kCasEntryStatement the tokens are
// executed, otherwise they are parsed as an expression. An error from the tokeniser or the guard
// can empty text, so callers must pass a buffer they can afford to lose.
int16_t CasProcessEntryText(char* text, CasNode** outTree, CasAllocatorFn, uint32_t mode, uint32_t* errorPos,
                            uint32_t resetFlag) {
  *errorPos = 0;
  if (text == nullptr || text[0] == '\0') {
    CasHeapReset();
    return 2;
  }
  // The text and its tokens are copied into buffers of their own; a text
  // that does not fit is refused whole, never cut.
  if (std::strlen(text) >= kBufferSize) {
    CasHeapReset();
    return kCasErrInsufficientMemory;
  }
  std::vector<char> work(kBufferSize + 1, '\0');
  std::strncpy(work.data(), text, kBufferSize);
  std::vector<uint8_t> tokens(kBufferSize + 1, 0);
  uint32_t length = 0;
  // A tokeniser error skips the guarded part and joins the other errors at the failure steps
  // below.
  int32_t tokenCode = TokeniseText(work.data(), tokens.data(), &length, errorPos);
  CasNode* result = nullptr;
  // True only while an expression is being parsed and finished. It tells the failure steps that
  // the implicit Ans setting has to be put back and that a statement's result may have been in
  // hand.
  bool failureB = false;
  uint32_t implicitAns = CasGetImplicitAns();
  int code = tokenCode;
  if (code == 0) {
    code = CasGuard([&] {
      CasKernelReset();
      if (mode & kCasEntryStatement) {
        if (tokens[0] == 0xE8 && tokens[1] == 0x27 && tokens[2] == 0) CasRaiseError(41);
        CasResetApiState();
        if (resetFlag) SetComplexFlagFromSetup();
        auto* image = static_cast<uint8_t*>(CasAlloc(kBufferSize));
        const uint8_t* cursor = tokens.data();
        uint16_t run = (mode & kCasEntryOwnCalculation) != 0 ? ProgRunOwnCalculationLine(&cursor, image)
                                                              : ProgRunLine(&cursor, image);
        // A run gives 0 with its result encoded in image, or a word. Words such as true, undefined
        // or done become nodes; others are raised as errors.
        if (run != 0) {
          result = CasSpecialWordToNode(&run);
          if (result == nullptr) CasRaiseError(static_cast<int16_t>(run));
        } else {
          // The run itself reported success, so when the image cannot be decoded the error is
          // taken from the image's own header.
          result = ExprDecodeImage(image);
          if (result == nullptr) CasRaiseError(static_cast<int16_t>(ExprImageHeaderStatus(ExprImageHeader(image))));
          CasEscapeStringLeaves(&result, 1);
        }
        CasFree(image);
        g_statementResult = 1;
      } else {
        // Bound names are kept while a statement's result is read back, and cleared otherwise.
        if (!g_statementResult) CasResetBoundNames();
        RemoveStoreMarks(tokens.data());
        // Three fixed results are recognised from their tokens alone and bypass the parser, but
        // still pass the state reset and the final steps below.
        if (EqualsNoCase(tokens.data(), "No Solution")) {
          result = CasNewNode(kOpNoSolution, 0);
        } else if (tokens[0] == 0xE8 && tokens[1] == 0x55 && tokens[2] == 0) {
          result = CasNewNode(kOpDone, 0);
        } else if (tokens[0] == 0xE4 && tokens[1] == 0x0A && tokens[2] == 0) {
          result = CasNewNode(kOpIdentity, 0);
        } else {
          failureB = true;
          // With resetFlag the pending statement result is dropped here, so the text counts as
          // ordinary input: its strings are escaped in mode 2 instead of 0 and the approximation
          // below is skipped.
          if (resetFlag) {
            CasResetApiState();
            g_statementResult = 0;
            SetComplexFlagFromSetup();
          }
          CasSetParseMode(2);
          // Off for the parse only. The saved value returns right after it, or in the failure
          // steps when the parse raises.
          CasSetImplicitAns(0);
          uint16_t parseCode = 0;
          {
            // A display reads back a printed result: its decimals stay decimals.
            DecimalLiteralsKept kept((mode & kCasEntryDisplay) != 0);
            result = CasParseText(reinterpret_cast<const char*>(tokens.data()), errorPos, &parseCode);
          }
          CasSetImplicitAns(implicitAns);
          if (result == nullptr) CasRaiseError(static_cast<int16_t>(parseCode != 0 ? parseCode : kCasErrInvalidSyntax));
          CasEscapeStringLeaves(&result, g_statementResult ? 0 : 2);
          // Only a statement's result is turned into decimals here, and only with the approximate
          // flag on, the keep-numeric flag off and an integer, a variable or pi in the tree.
          if (g_statementResult && CasGetKeepNumericResult() == 0 && CasGetApproxFlag() != 0 &&
              CasTreeHasOpcode3(result, kOpInteger, kOpVariable, kOpPi)) {
            result = CasApproximateFinal(result);
            result = CasDisplayForm(result, CasGetRawDisplay() == 0 ? 1 : 0);
          }
          if (CasShellGetSetupFlag(0) == 1 || CasShellGetSetupFlag(0) == 2) result = CasWrapComplexForFormat(result);
          uint16_t word = 0;
          result = CasResultToDisplay(result, &word);
          if (word != 0 && CasSpecialWordToNode(&word) == nullptr) CasRaiseError(static_cast<int16_t>(word));
        }
        CasResetApiState();
        g_statementResult = 0;
        // From here on an error is an ordinary failure: the implicit Ans setting is already back,
        // and no result word is made of the code.
        failureB = false;
      }
      // Final steps.
      if (mode & kCasEntryDisplay) result = CasPrepareForPrint(result);
      uint16_t word = 0;
      result = CasResultToDisplay(result, &word);
      // A special word replaces the tree, which is freed first; another word leaves the guard as
      // an error.
      if (word != 0) {
        if (CasNode* special = CasSpecialWordToNode(&word)) {
          CasFreeTree(result);
          result = special;
        } else {
          CasRaiseError(static_cast<int16_t>(word));
        }
      }
    });
  }
  if (code == 0) {
    *outTree = result;
    // A statement that changed the graphs tells the graph windows.
    if (CasGetGraphRefreshFlag() != 0) ProgNotifyGraphChange();
    return 0;
  }
  // Failures A and B.
  if (failureB) CasSetImplicitAns(implicitAns);
  // A nested entry passes its error outward before it touches the text or the heap, since the
  // outer calculation may still have trees there.
  if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
  text[0] = '\0';
  CasHeapReset();
  // When a statement's result cannot be read back, the caller gets a tree instead of an error: a
  // parse that raises 7 puts 7 in *errorPos and a result word holding 7 in *outTree. The return
  // value is then 0, unless making that word fails.
  if (failureB && g_statementResult) {
    g_statementResult = 0;
    *errorPos = static_cast<uint32_t>(code);
    int wordCode = CasGuard([&] { *outTree = CasNewResultWord(static_cast<uint16_t>(code)); });
    return static_cast<int16_t>(wordCode);
  }
  g_statementResult = 0;
  return static_cast<int16_t>(code);
}

// Binds up to two names, the second one first. A name that is already bound is skipped, so
// repeated calls add nothing. A null first name returns 0 without looking at the second, and a
// name over 8 bytes returns 39 before either is bound.
uint32_t CasBindNamePair(const char* name1, const char* name2) {
  if (name1 == nullptr) return 0;
  if (std::strlen(name1) > 8 || (name2 != nullptr && std::strlen(name2) > 8)) return 39;
  for (const char* name : {name2, name1}) {
    if (name == nullptr) continue;
    CasNode* var = CasNewVariable(name);
    if (CasIsVariableUnbound(var)) {
      if (CasNode* word = CasBindVariable(var)) CasFreeTree(word);
    }
    CasFreeTree(var);
  }
  return 0;
}

void CasBindXY() { CasBindNamePair("x", "y"); }

uint32_t CasClearBindings() {
  CasResetBoundNames();
  return 0;
}

// Writes the message cut at a whole character and ended by a zero byte. The size includes that
// byte; with size 0 the buffer is not touched.
void CasErrorTextBounded(char* buffer, uint32_t size, int code) {
  if (size == 0) return;
  std::vector<char> full(kCasOutputBufferSize, '\0');
  // The output count is shared, so it is put back after CasErrorText and text being built
  // elsewhere keeps its position.
  int32_t saved = CasOutGetCount();
  CasErrorText(full.data(), code);
  CasOutSetCount(saved);
  uint32_t n = 0;
  while (full[n] != '\0') {
    uint32_t step = static_cast<uint32_t>(CalcCharSize(full.data() + n));
    // The 1 reserves the terminator. With size 5 and characters of 1, 2 and 2 bytes, the first two
    // fit (1 + 2 + 1 = 4), the third would need 3 + 2 + 1 = 6, and 3 bytes are copied.
    if (n + step + 1 > size) break;
    n += step;
  }
  std::memcpy(buffer, full.data(), n);
  buffer[n] = '\0';
}

namespace {

// Set while ParseEditText runs: the edit parse takes no Break poll.
bool g_breakCheckOff = false;

// Raises code when the Break key is pending (code 0 arrives as 1, Break).
void PollBreakOrRaise() {
  if (platform::PollCalculationBreak() != 0) CasRaiseError(0);
}

// The arguments of an operator node, in order.
std::vector<CasNode*> Args(CasNode* n) {
  // The list holds pointers into the tree and is valid only as long as the tree is. Leaves and
  // nodes without arguments give an empty list, which is where the recursive walks below end.
  std::vector<CasNode*> out;
  if (n == nullptr || n->opcode < kOpFraction || n->count == 0) return out;
  out.push_back(CasFirstArg(n));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) out.push_back(CasCellItem(c));
  return out;
}

bool IsVariableX(const CasNode* n) {
  return n != nullptr && n->opcode == kOpVariable && std::strcmp(reinterpret_cast<const char*>(CasVariableName(n)), "x") == 0;
}

// A variable other than x anywhere in the tree.
bool HasVariableOtherThanX(CasNode* n) {
  if (n == nullptr) return false;
  CasDepthGuard guard;
  if (n->opcode == kOpVariable) return !IsVariableX(n);
  for (CasNode* a : Args(n))
    if (HasVariableOtherThanX(a)) return true;
  return false;
}

// A relation with x as one of its two sides.
bool ConstrainsX(CasNode* n) {
  if (n == nullptr) return false;
  // Accepts one relation, or an and of exactly two relations that each have x as a side. So 0<x
  // and x<5 passes, a<b fails, and a third condition fails because a nested and is refused.
  if (n->opcode == kOpAnd) {
    std::vector<CasNode*> a = Args(n);
    return a.size() == 2 && ConstrainsX(a[0]) && ConstrainsX(a[1]) && a[0]->opcode != kOpAnd &&
           a[1]->opcode != kOpAnd;
  }
  if (!CasIsRelation(n)) return false;
  std::vector<CasNode*> a = Args(n);
  return a.size() == 2 && (IsVariableX(a[0]) || IsVariableX(a[1]));
}

// Every byte 0x05 of the string leaves back to a double quote.
void RestoreQuoteMarks(CasNode* n) {
  if (n == nullptr) return;
  CasDepthGuard guard;
  if (n->opcode == kOpString) {
    // One byte replaces one byte, so the text keeps its length and can be changed in place.
    if (char* t = CasStringText(n))
      for (; *t != '\0'; ++t)
        if (*t == 0x05) *t = '"';
    return;
  }
  for (CasNode* a : Args(n)) RestoreQuoteMarks(a);
}

// Finishes the tree; a non-zero finishing code is raised.
CasNode* FinishOrRaise(CasNode* tree) {
  uint16_t word = 0;
  tree = CasResultToDisplay(tree, &word);
  if (word != 0) CasRaiseError(static_cast<int16_t>(word));
  return tree;
}

// The token text parsed (parse mode 0); a parse error is raised.
CasNode* ParseOrRaise(const char* tokens) {
  uint32_t pos = 0;
  uint16_t parseCode = 0;
  CasNode* tree = CasParseExpression(tokens, &pos, &parseCode);
  // A parser that returns neither a tree nor a code still raises, with the syntax error as the
  // fallback.
  if (tree == nullptr) CasRaiseError(static_cast<int16_t>(parseCode != 0 ? parseCode : kCasErrInvalidSyntax));
  return tree;
}

// The shared road of the two function-text entries.
uint8_t* ParseFunctionText(const char* text, CasAllocatorFn allocator, int32_t* status, bool graph, int32_t listIndex) {
  *status = 0;
  // The copy may cut an over-long text, but a cut text is never parsed: the guard checks the full
  // length first.
  std::vector<char> tokens(kBufferSize + 1, '\0');
  std::strncpy(tokens.data(), text != nullptr ? text : "", kBufferSize);
  uint32_t savedAssistant = 0;
  // Tells the failure steps whether the assistant mode was read. A pending Break raises before
  // that, and the initial 0 must not be written back as if it were the old mode.
  bool saved = false;
  uint8_t* image = nullptr;
  int code = CasGuard([&] {
    PollBreakOrRaise();
    savedAssistant = static_cast<uint32_t>(CasGetAssistantMode());
    saved = true;
    if (text != nullptr && std::strlen(text) >= kBufferSize) CasRaiseError(kCasErrInsufficientMemory);
    CasNode* tree = ParseOrRaise(tokens.data());
    CasKernelResetAssistant();
    CasEnterAppEvaluation();
    // These names are bound for this evaluation only; CasResetBoundNames clears them again before
    // the image is returned.
    CasBindNamePair("x", "y");
    CasBindNamePair("t", "s");
    CasBindNamePair("\xED\x6E", nullptr);
    // LU and QR are refused as syntax errors before anything is evaluated.
    if (CasTreeHasOpcode2(tree, kOpLU, kOpQR)) CasRaiseError(kCasErrInvalidSyntax);
    CasClearSolverMark();
    CasNode* source = nullptr;
    // Evaluated in radians and written back in the angle unit, as Main's
    // entry evaluates: diff(sin(x)) in degrees carries pi/180.
    const bool convert = CasGetAngleUnit() != 1;
    if (convert) tree = CasTreeToRadian(tree);
    tree = CasEvaluateAssistant(tree);
    if (convert) tree = CasTreeFromRadian(tree);
    // Without graph the assistant's result is stored as it is. A graph function is evaluated once
    // more, to test it or to find the wanted list item.
    if (!graph) {
      CasResetBoundNames();
      source = tree;
    } else {
      if (listIndex == -1) {
        uint16_t word = 0;
        tree = CasResultToDisplay(tree, &word);
        if (word != 0) CasRaiseError(static_cast<int16_t>(word));
      }
      // The evaluations below consume tree and free what they get, so the image is made from a
      // copy taken beforehand.
      source = CasCopyTree(tree);
      if (listIndex != -1) {
        CasNode* full = tree;
        if (full->opcode != kOpList) full = CasEvaluateInRadians(full);
        // listIndex counts from 1: for {x, x^2}, index 2 takes items[1], which is x^2, while 0 or
        // 3 raises the syntax error. If the result is no list, the whole source is kept and the
        // index plays no part.
        if (full->opcode == kOpList) {
          std::vector<CasNode*> items = Args(full);
          if (listIndex < 1 || static_cast<size_t>(listIndex) > items.size()) CasRaiseError(kCasErrInvalidSyntax);
          CasFreeTree(source);
          // Copied before full is freed, because items points into it.
          source = CasCopyTree(items[static_cast<size_t>(listIndex - 1)]);
        }
        CasFreeTree(full);
      } else {
        // Without an index this evaluation is only a test, and its result is freed. A result word,
        // a variable other than x, or a condition that does not bear on x is raised as an error.
        CasNode* full = CasEvaluateInRadians(tree);
        if (CasTreeHasOpcode(full, kOpResultWord)) CasRaiseError(kCasErrDomain);
        if (HasVariableOtherThanX(full)) CasRaiseError(kCasErrUndefinedVariable);
        if (full->opcode == kOpWith) {
          std::vector<CasNode*> a = Args(full);
          if (a.size() < 2 || !ConstrainsX(a[1])) CasRaiseError(kCasErrDomain);
        }
        CasFreeTree(full);
      }
    }
    uint32_t size = ExprImageSize(source);
    auto* block = size != 0 && allocator != nullptr ? static_cast<uint8_t*>(allocator(size)) : nullptr;
    // An image size of 0, a null allocator and a failed allocation all end here with status 4 and
    // a null image. The guard still finishes normally, so the names and the assistant mode are put
    // back below.
    if (block == nullptr) {
      *status = 4;
      CasFreeTree(source);
    } else {
      ExprEncodeImage(&source, block, static_cast<uint16_t>(size));
      CasFreeTree(source);
      image = block;
    }
    CasResetBoundNames();
    CasSetAssistantMode(static_cast<int>(savedAssistant));
    CasLeaveAppEvaluation();
  });
  if (code == 0) return image;
  if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
  *status = code;  // a pending Break arrives as 1
  if (saved) CasSetAssistantMode(static_cast<int>(savedAssistant));
  CasLeaveAppEvaluation();
  CasResetBoundNames();
  if (*status == 4) CasEndCalculation();
  return nullptr;
}

}  // namespace

CasNode* CasEvaluateTextToTree(const char* text, CasAllocatorFn allocator, int32_t* status) {
  return CasEvaluateTextToTreePrepared(text, allocator, nullptr, nullptr, status);
}

CasNode* CasEvaluateTextToTreePrepared(const char* text, CasAllocatorFn, CasTreePrepareFn prepare, void* context,
                                       int32_t* status) {
  *status = 0;
  std::vector<uint8_t> tokens(kBufferSize + 1, 0);
  uint32_t length = 0, pos = 0;
  int code = TokeniseText(text != nullptr ? text : "", tokens.data(), &length, &pos);
  CasNode* result = nullptr;
  if (code == 0) {
    code = CasGuard([&] {
      PollBreakOrRaise();
      CasNode* tree = ParseOrRaise(reinterpret_cast<const char*>(tokens.data()));
      CasKernelReset();
      // The hook may return a different tree. It runs after the kernel reset and before the LU and
      // QR test, so what it puts in is tested too.
      if (prepare != nullptr) tree = prepare(tree, context);
      if (CasTreeHasOpcode2(tree, kOpLU, kOpQR)) CasRaiseError(kCasErrInvalidSyntax);
      CasClearSolverMark();
      // result is assigned only after evaluation and finishing have both succeeded; it is null
      // until then.
      result = FinishOrRaise(CasEvaluateInRadians(tree));
    });
  }
  if (code == 0) return result;
  // Inside an outer guard the error travels as a raise, so *status receives a code only in an
  // outermost call.
  if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
  *status = code;  // a pending Break arrives as 1
  CasEndCalculation();
  return nullptr;
}

// The text must already consist of tokens, as this road has no tokenising step. With graph false
// the index is not looked at.
uint8_t* CasParseFunctionText(const char* tokens, CasAllocatorFn allocator, int32_t* status) {
  return ParseFunctionText(tokens, allocator, status, false, -1);
}

// Index -1 asks for the whole expression with its checks, and 1 or more for that item when the
// result is a list.
uint8_t* CasParseGraphFunctionText(const char* tokens, CasAllocatorFn allocator, int32_t* status, int32_t listIndex) {
  return ParseFunctionText(tokens, allocator, status, true, listIndex);
}

// Gives a tree fit for editing: parsed, with unbound variables held, but not evaluated. A
// tokeniser error or a Break returns with the text intact, while an error in the guard empties it.
int16_t CasParseTextForEdit(char* text, CasNode** outTree, uint32_t* errorPos) {
  *outTree = nullptr;
  *errorPos = 0;
  if (text == nullptr || text[0] == '\0') {
    CasHeapReset();
    return 2;
  }
  size_t length = std::strlen(text);
  // Demands room for two token bytes per text byte and a terminator: 15359 bytes need 30719 and
  // pass, 15360 need 30721 and are refused.
  if (2 * length + 1 >= kBufferSize + 1) {
    CasHeapReset();
    return 4;
  }
  std::vector<uint8_t> tokens(kBufferSize + 1, 0);
  uint32_t tokenLength = 0;
  int32_t tokenCode = TokeniseText(text, tokens.data(), &tokenLength, errorPos);
  if (tokenCode != 0) return static_cast<int16_t>(tokenCode);
  if (!g_breakCheckOff && platform::PollCalculationBreak() != 0) return 1;
  RemoveStoreMarks(tokens.data());
  CasNode* result = nullptr;
  int code = CasGuard([&] {
    // The three fixed results return before the kernel reset and the settings below.
    if (EqualsNoCase(tokens.data(), "No Solution")) {
      result = CasNewNode(kOpNoSolution, 0);
      return;
    }
    if (tokens[0] == 0xE8 && tokens[1] == 0x55 && tokens[2] == 0) {
      result = CasNewNode(kOpDone, 0);
      return;
    }
    if (tokens[0] == 0xE4 && tokens[1] == 0x0A && tokens[2] == 0) {
      result = CasNewNode(kOpIdentity, 0);
      return;
    }
    CasKernelReset();
    // These switches and the bound names may still be set from an earlier calculation, so they are
    // brought to fixed values before the parse.
    CasSetParseMode(0);
    CasSetKeepNumericResult(0);
    CasSetRawDisplay(0);
    CasLeaveAppEvaluation();
    CasResetBoundNames();
    uint16_t parseCode = 0;
    CasNode* tree = CasParseText(reinterpret_cast<const char*>(tokens.data()), errorPos, &parseCode);
    if (tree == nullptr) CasRaiseError(static_cast<int16_t>(parseCode != 0 ? parseCode : kCasErrInvalidSyntax));
    CasUnwrapComplexForms(&tree);
    tree = CasScanAngleMarks(tree);
    tree = CasHoldUnboundVariables(tree);
    uint16_t word = 0;
    tree = CasResultToDisplay(tree, &word);
    if (word != 0) {
      CasNode* special = CasSpecialWordToNode(&word);
      if (special == nullptr) CasRaiseError(static_cast<int16_t>(word));
      CasFreeTree(tree);
      tree = special;
    }
    result = tree;
  });
  if (code == 0) {
    *outTree = result;
    return 0;
  }
  // Done before the raise, so the buffer is emptied for a nested caller as well.
  text[0] = '\0';
  if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
  CasHeapReset();
  return static_cast<int16_t>(code);
}

// Turns a failure into a tree: the caller gets a result-word node holding the code, with the same
// code in *status. Null comes back when even that node cannot be made.
CasNode* ParseEditText(const char* text, int32_t* status, uint32_t* errorPos) {
  // A private copy, because the parse empties its buffer on failure.
  std::string copy = text != nullptr ? text : "";
  // The Break check is off while the edit text is parsed.
  g_breakCheckOff = true;
  CasNode* tree = nullptr;
  int16_t code = CasParseTextForEdit(copy.data(), &tree, errorPos);
  g_breakCheckOff = false;
  *status = code;
  if (code != 0) {
    CasNode* word = nullptr;
    // Making the node can raise as well, so it runs in a guard of its own.
    if (CasGuard([&] { word = CasNewResultWord(static_cast<uint16_t>(code)); }) != 0) return nullptr;
    return word;
  }
  int evalCode = CasGuard([&] {
    RestoreQuoteMarks(tree);
    // Ans nodes are replaced only now, through CasEvalAns, since the edit parse leaves them in the
    // tree.
    tree = CasMapOpcodeNodes(tree, kOpAns, CasEvalAns);
    uint16_t word = 0;
    tree = CasResultToDisplay(tree, &word);
    // A finishing word, or a tree that is itself a result word, is reported through *status only;
    // the tree is still returned.
    if (word != 0) *status = word;
    else if (tree != nullptr && tree->opcode == kOpResultWord) *status = CasResultWordCode(tree);
  });
  if (evalCode != 0) {
    *status = evalCode;
    CasNode* word = nullptr;
    if (CasGuard([&] { word = CasNewResultWord(static_cast<uint16_t>(evalCode)); }) != 0) return nullptr;
    return word;
  }
  return tree;
}

CasNode* CasEvaluateInRadians(CasNode* tree) {
  CasMarkNestedCommands(tree);
  // The unit is read once, so that either both conversions are made or neither is. In degrees
  // sin(1) has to be evaluated as the sine of pi/180, and the result is then written back in
  // degrees; with unit 1 the tree is evaluated as it stands.
  bool convert = CasGetAngleUnit() != 1;
  if (convert) tree = CasTreeToRadian(tree);
  tree = CasEvaluate(tree);
  if (convert) tree = CasTreeFromRadian(tree);
  return tree;
}
