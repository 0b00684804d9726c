/*
 * Turns a line of entry text into a finished expression tree and reports errors as return codes.
 * CasProcessEntryText tokenises the text, then either runs it as a statement and decodes the image
 * that leaves, or parses it as an expression; both branches meet in the same final display steps.
 * The branches are linked across calls by g_statementResult: a statement run sets it, and the next
 * expression run reads it to choose the string unescaping and whether to approximate, then clears
 * it. The smaller entries bind names, clear them and fetch error text.
 */
#include "algebra/core/guarded_entries.h"

#include <cstring>
#include <vector>

#include "algebra/core/bound_names.h"
#include "algebra/core/calc_text.h"
#include "algebra/core/display_form.h"
#include "algebra/core/error_text.h"
#include "algebra/core/error_trap.h"
#include "algebra/core/expr_image.h"
#include "algebra/core/expression_node.h"
#include "algebra/core/heap_alloc.h"
#include "algebra/core/kernel_flags.h"
#include "algebra/core/kernel_modes.h"
#include "algebra/core/kernel_state.h"
#include "algebra/core/output_buffer.h"
#include "algebra/core/printer.h"
#include "algebra/core/result_word.h"
#include "algebra/core/shell_services.h"
#include "algebra/core/statement_runner.h"
#include "algebra/core/tokeniser.h"
#include "algebra/core/tree_depth.h"
#include "algebra/core/tree_predicates.h"
#include "algebra/numbers/approximation.h"
#include "numbers/obcd.h"

// The parse entry (parser.h; its token names clash with the tokeniser's).
CasNode* CasParseText(const char* text, uint32_t* errorPos, uint16_t* errorCode);

namespace {

constexpr uint32_t kBufferSize = 30720;
uint8_t g_statementResult = 0;

// The whole token text equals a fixed text, ASCII letters without regard to case.
bool EqualsNoCase(const uint8_t* tokens, const char* fixed) {
  size_t n = std::strlen(fixed);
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
  // out never runs ahead of p, so the text can be packed in place: 41 02 E0 09 becomes 41 E0 09.
  uint8_t* out = tokens;
  for (const uint8_t* p = tokens; *p != 0; ++p) {
    // p[2] is read only once p[1] is known to be 0xE0, so the test never looks past the ending
    // NUL.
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

// Rewrites the strings of a tree in place. Mode 1 puts a backslash before quotes and doubles
// backslashes, mode 2 does only the former, and mode 0 takes escapes out again. With a"b\c, mode 1
// gives a\"b\\c and mode 2 gives a\"b\c; mode 0 turns the first of these back into a"b\c. Byte
// 0x05 counts as a quote, and mode 0 writes it as one.
CasNode* EscapeWalk(CasNode* n, uint8_t mode) {
  if (n == nullptr) return n;
  CasDepthGuard guard;
  if (n->opcode == kOpString) {
    const char* text = CasStringText(n);
    if (text == nullptr) return n;
    std::vector<char> out;
    for (const char* p = text; *p != '\0'; ++p) {
      auto c = static_cast<uint8_t>(*p);
      // A lead byte is copied together with its second byte, so a second byte that happens to
      // equal a quote or a backslash is not escaped.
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
          // The character after the backslash is taken as it is; a backslash that ends the text is
          // dropped.
          if (p[1] != '\0') out.push_back(*++p);
        } else {
          out.push_back('\\');
        }
      } else {
        out.push_back(*p);
      }
    }
    out.push_back('\0');
    // The old text can go only now, because the loop above was still reading it.
    CasFree(CasStringText(n));
    n->first = CasRefOf(CasStrDup(out.data()));
    return n;
  }
  if (n->opcode < kOpFraction || n->count == 0) return n;
  CasSetFirstArg(n, EscapeWalk(CasFirstArg(n), mode));
  // Only the first argument of this opcode is rewritten; its other arguments keep their strings
  // unchanged.
  if (n->opcode == kOpStringCommand) return n;
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(EscapeWalk(CasCellItem(c), mode));
  return n;
}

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
    // The new product is returned without walking into it, so the complex node inside is not
    // wrapped a second time.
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

// Zeroes *code when it has a node form, as 296 has with kOpTrue. Otherwise *code keeps its value
// and the answer is null, so the caller can still raise that number as an error.
CasNode* CasSpecialWordToNode(uint16_t* code) {
  uint8_t op = 0;
  switch (*code) {
    case 296: op = kOpTrue; break;
    case 297: op = kOpFalse; break;
    case 251: op = 85; break;
    case 18: op = 83; break;
    case 106: op = 220; break;
    default: return nullptr;
  }
  *code = 0;
  return CasNewNode(op, 0);
}

void CasEscapeStringLeaves(CasNode** tree, uint8_t mode) { *tree = EscapeWalk(*tree, mode); }

CasNode* CasWrapComplexForFormat(CasNode* tree) { return WrapComplex(tree); }

// Returns 0 with the tree in *outTree, or an error code with text emptied. When an outer trap is
// active, errors are raised to it instead of being returned, except for the empty text tested
// first.
int16_t CasProcessEntryText(char* text, CasNode** outTree, CasAllocatorFn, uint32_t mode, uint32_t* errorPos,
                            uint32_t resetFlag) {
  *errorPos = 0;
  if (text == nullptr || text[0] == '\0') {
    CasHeapReset();
    return 2;
  }
  // Step 2: the text and its tokens in buffers of their own.
  std::vector<char> work(kBufferSize + 1, '\0');
  // The buffer is one byte longer than the copy and filled with zeros, so text that is cut at
  // kBufferSize still ends in a NUL.
  std::strncpy(work.data(), text, kBufferSize);
  std::vector<uint8_t> tokens(kBufferSize + 1, 0);
  uint32_t length = 0;
  int32_t tokenCode = TokeniseText(work.data(), tokens.data(), &length, errorPos);
  CasNode* result = nullptr;
  bool failureB = false;
  // Saved outside the guard so that the failure steps can put it back when the parse is left by an
  // error.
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
        uint16_t run = ProgRunEntryLine(&cursor, image);
        // A nonzero run code is not always a failure: those with a node form become the result,
        // the others are raised.
        if (run != 0) {
          result = CasSpecialWordToNode(&run);
          if (result == nullptr) CasRaiseError(static_cast<int16_t>(run));
        } else {
          result = ExprDecodeImage(image);
          if (result == nullptr) CasRaiseError(static_cast<int16_t>(ExprImageHeaderStatus(ExprImageHeader(image))));
          CasEscapeStringLeaves(&result, 1);
        }
        CasFree(image);
        g_statementResult = 1;
      } else {
        // Names bound before a statement run stay bound for the expression run that follows it.
        if (!g_statementResult) CasResetBoundNames();
        RemoveStoreMarks(tokens.data());
        // These fixed texts become nodes directly and never reach the parser. failureB stays false
        // for them, so an error later on takes the plain failure path.
        if (EqualsNoCase(tokens.data(), "No Solution")) {
          result = CasNewNode(83, 0);
        } else if (tokens[0] == 0xE8 && tokens[1] == 0x55 && tokens[2] == 0) {
          result = CasNewNode(220, 0);
        } else if (tokens[0] == 0xE4 && tokens[1] == 0x0A && tokens[2] == 0) {
          result = CasNewNode(82, 0);
        } else {
          // Stays true until the parse branch has finished, and so tells the failure steps that
          // the error came from there.
          failureB = true;
          if (resetFlag) {
            CasResetApiState();
            // Cleared before the parse, so with resetFlag the tests below treat the text as
            // ordinary input: strings get mode 2 and nothing is approximated.
            g_statementResult = 0;
            SetComplexFlagFromSetup();
          }
          CasSetParseMode(2);
          CasSetImplicitAns(0);
          uint16_t parseCode = 0;
          result = CasParseText(reinterpret_cast<const char*>(tokens.data()), errorPos, &parseCode);
          CasSetImplicitAns(implicitAns);
          // A parse that gives neither a tree nor a code counts as error 2.
          if (result == nullptr) CasRaiseError(static_cast<int16_t>(parseCode != 0 ? parseCode : 2));
          // Mode 0 undoes the mode 1 escaping that the statement branch applies to its result.
          CasEscapeStringLeaves(&result, g_statementResult ? 0 : 2);
          if (g_statementResult && CasGetKeepNumericResult() == 0 && CasGetApproxFlag() != 0 &&
              CasTreeHasOpcode3(result, kOpInteger, kOpVariable, kOpPi)) {
            result = CasApproximateTree(result);
            result = CasDisplayForm(result, CasGetRawDisplay() == 0 ? 1 : 0);
          }
          if (CasShellGetSetupFlag(0) == 1 || CasShellGetSetupFlag(0) == 2) result = CasWrapComplexForFormat(result);
          uint16_t word = 0;
          result = CasResultToDisplay(result, &word);
          if (word != 0 && CasSpecialWordToNode(&word) == nullptr) CasRaiseError(static_cast<int16_t>(word));
        }
        CasResetApiState();
        g_statementResult = 0;
        failureB = false;
      }
      // Final steps.
      if (mode & kCasEntryDisplay) result = CasPrepareForPrint(result);
      uint16_t word = 0;
      result = CasResultToDisplay(result, &word);
      if (word != 0) {
        // A word with a node form replaces the tree, which is freed here; any other word is an
        // error.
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
    if (CasState().graphRefreshFlag != 0) CasState().graphRefreshFlag = 0;
    return 0;
  }
  // Failures A and B.
  if (failureB) CasSetImplicitAns(implicitAns);
  if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
  text[0] = '\0';
  CasHeapReset();
  // An error while parsing after a statement run is delivered as a result: for code 41, *errorPos
  // becomes 41, *outTree a result word for 41, and the return value is 0. Only a failure to build
  // that word is returned as an error.
  if (failureB && g_statementResult) {
    g_statementResult = 0;
    *errorPos = static_cast<uint32_t>(code);
    int wordCode = CasGuard([&] { *outTree = CasNewResultWord(static_cast<uint16_t>(code)); });
    return static_cast<int16_t>(wordCode);
  }
  g_statementResult = 0;
  return static_cast<int16_t>(code);
}

uint32_t CasBindNamePair(const char* name1, const char* name2) {
  if (name1 == nullptr) return 0;
  // Both lengths are checked before anything is bound, so a name over 8 bytes leaves neither of
  // the pair bound. A null name1 means nothing is done, even when name2 is given.
  if (std::strlen(name1) > 8 || (name2 != nullptr && std::strlen(name2) > 8)) return 39;
  for (const char* name : {name2, name1}) {
    if (name == nullptr) continue;
    CasNode* var = CasNewVariable(name);
    // A name that is already bound is left alone, so repeating the call is harmless.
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

void CasErrorTextBounded(char* buffer, uint32_t size, int code) {
  // With size 0 there is no room even for the NUL, so buffer is not touched.
  if (size == 0) return;
  std::vector<char> full(kCasOutputBufferSize, '\0');
  // The output count is put back after CasErrorText, so output the caller has under way keeps its
  // position.
  int32_t saved = CasOutGetCount();
  CasErrorText(full.data(), code);
  CasOutSetCount(saved);
  uint32_t n = 0;
  while (full[n] != '\0') {
    uint32_t step = static_cast<uint32_t>(CalcCharSize(full.data() + n));
    // Whole characters only, with one byte kept for the NUL. With size 4 and two-byte characters,
    // the first fits (0+2+1) and the second does not (2+2+1), so 2 bytes are copied.
    if (n + step + 1 > size) break;
    n += step;
  }
  std::memcpy(buffer, full.data(), n);
  buffer[n] = '\0';
}
