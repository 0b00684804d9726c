// The statement loop and the commands the dispatcher runs itself: the jump
// tokens with the For test, Return, Wait and Local.
#include <algorithm>
#include <cstring>
#include <vector>

#include "algebra/core/entries/program/statement_runner.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/prog_queue.h"
#include "apps/program/interpreter/prog_run.h"
#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "platform/break_poll.h"
#include "platform/host_display.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"

namespace prog {

namespace {

constexpr uint16_t kTokLU = 0xE0B6;
constexpr uint16_t kTokQR = 0xE0B7;
constexpr uint16_t kJumpCondition = 0xE801;
constexpr uint16_t kJumpIfTrue = 0xE802;
constexpr uint16_t kJumpIfFalse = 0xE803;
constexpr uint16_t kJump = 0xE804;
constexpr uint16_t kJumpForTest = 0xE805;
constexpr uint16_t kJumpStep = 0xE806;
constexpr uint16_t kJumpSwitch = 0xE807;
constexpr uint16_t kJumpCase = 0xE808;
constexpr uint16_t kJumpForStart = 0xE809;
constexpr uint16_t kJumpSwitchEnd = 0xE80A;
constexpr uint32_t kImageLimit = 30720;

uint16_t TokenAt(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

bool IsJumpToken(uint16_t token) { return token >= kJumpCondition && token <= kJumpSwitchEnd; }

void SkipBlanks(ProgPosition* pos) {
  while (const uint8_t* p = PosGet(pos)) {
    if (*p != 0x20) break;
    PosAdvance(pos, 1);
  }
}

uint32_t ResultLimit(uint32_t bufferSize) {
  return std::min(GetInterpreterKind() == 2 ? kProgramResultLimit : kLineResultLimit, bufferSize);
}


// A clause up to the next jump token or line end, evaluated to a real
// number; the position moves to its end. A store arrow inside gives 2.
uint16_t ReadClauseReal(ProgPosition* pos, OBCD* out, uint8_t scanKind = kScanClause) {
  const uint8_t* p = PosGet(pos);
  uint32_t length = 0;
  if (ScanToTerminator(p, scanKind, &length) == kTermStoreArrow) return 2;
  // Evaluation can move item data, which would leave p pointing at the wrong bytes, so it works on
  // a copy. The position is moved first and thus stands behind the clause even when the evaluation
  // fails.
  std::vector<uint8_t> text(p, p + length);
  PosAdvance(pos, length);
  return EvaluateReal(text.data(), length, out);
}

// Reads the jump operand and moves to its target, checked against the
// token area (104 outside it).
uint16_t Jump(ProgPosition* pos) {
  if (pos->buffer != nullptr) return kErrDamaged;  // a Main line holds no jumps
  // One view of the program serves the operand's check and the target's.
  char folder[9], name[9];
  GetCurrentProgram(folder, name);
  ProgItemView view;
  const uint8_t* p = PosGet(pos);
  if (ViewProgItem(folder, name, &view) != 0 || p == nullptr || p < view.text || p >= view.end || view.end - p < 4)
    return kErrDamaged;
  const uint32_t operand = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
  // The operand includes the 12 header bytes. With 100 bytes of source the token area of a plain
  // program starts at byte 112, and an operand of 32 leads to byte 132, which is 20 bytes into
  // that area.
  const uint64_t target = uint64_t{view.sourceLength} + operand;
  const uint8_t* at = view.data + target;
  if (target >= view.size || at < view.text || at >= view.end) return kErrDamaged;
  PosSetMemory(pos, at);
  return 0;
}

uint16_t StepOverOperand(ProgPosition* pos) {
  if (!PosHas(pos, 4)) return kErrDamaged;
  PosAdvance(pos, 4);
  return 0;
}

// The truth of an evaluated condition, judged by the kernel as judge() does:
// a relation that holds and TRUE read as 1, No Solution and FALSE as 0; a
// condition the kernel cannot decide gives 2.
uint8_t TruthOf(const uint8_t* image) {
  // Stays 2 unless the guarded code reaches a verdict, so an image that cannot be decoded, or an
  // error in the kernel, counts as undecided.
  uint8_t truth = 2;
  CasGuard([&] {
    CasNode* tree = ExprDecodeImage(image);
    if (tree == nullptr) return;
    if (tree->opcode == kOpNoSolution) {
      CasFreeTree(tree);
      truth = 0;
      return;
    }
    CasNode* verdict = CasJudgeValue(tree);
    const int t = CasTruthOf(verdict);
    CasFreeTree(verdict);
    if (t >= 0) truth = static_cast<uint8_t>(t);
  });
  return truth;
}

// Leaves the outcome in the control record, where a later conditional jump reads it; on an error
// the old condition stays. A result that is no image, or one the kernel cannot decide, gives 69.
uint16_t Condition(ProgPosition* pos, ProgControlRecord* control) {
  const uint8_t* p = PosGet(pos);
  uint32_t length = 0;
  if (ScanToTerminator(p, kScanClause, &length) == kTermStoreArrow) return 2;
  std::vector<uint8_t> text(p, p + length);
  PosAdvance(pos, length);
  NumberPair pair{};
  std::vector<uint8_t> image(kImageLimit, 0);
  uint8_t type = 0;
  if (uint16_t code = EvaluateText(text.data(), static_cast<uint32_t>(text.size()), &pair, image.data(), kImageLimit,
                                   &type, 0, kImageLimit))
    return code;
  const uint8_t truth = type == kTypeImage ? TruthOf(image.data()) : 2;
  if (truth > 1) return 69;
  control->condition = truth;
  return 0;
}

// The loop variable's value: a real item, or an expression item that
// evaluates to a real number.
uint16_t LoopVariableValue(const char* folderIn, const char* name, OBCD* out, char* folderOut) {
  char folder[9] = {};
  std::memcpy(folder, folderIn, 8);
  if (int32_t code = McsResolveVariable(folder, name)) return static_cast<uint16_t>(McsErrorToCalcError(code));
  // Hands back the folder the name resolved to, so that ForTest writes later values to the very
  // variable it read.
  std::memcpy(folderOut, folder, 9);
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (int32_t code = McsFindItem(folder, name, &type, nullptr, &data, &size))
    return static_cast<uint16_t>(McsErrorToCalcError(code));
  if (type == kTypeReal && size >= 12) {
    std::memcpy(out, data, 12);
    return 0;
  }
  if (type != kTypeImage) return 32;
  std::vector<uint8_t> image(data, data + size);
  NumberPair pair{};
  if (uint16_t code = ConvertValue(&pair, image.data(), kTypeImage)) return code == 65 ? 32 : code;
  if (!IsZeroNumber(pair.im)) return 32;
  *out = pair.re;
  return 0;
}

// Whether the loop record belongs to the For test at the position; *view is
// the program's view it took (when the position is in a program).
bool OwnsForState(const ProgPosition* pos, const ForLoopState& st, ProgItemView* view, bool* viewed) {
  *viewed = false;
  const uint8_t* at = PosGet(pos);
  if (pos->buffer != nullptr) return st.ownerBuffer == pos->buffer && st.ownerOffset == pos->offset;
  char folder[9], name[9];
  GetCurrentProgram(folder, name);
  if (ViewProgItem(folder, name, view) != 0) return false;
  *viewed = true;
  if (at == nullptr) return false;
  // Compared as an offset from the item's start, since the item may have moved after the header
  // was read.
  return st.ownerBuffer == nullptr && std::strcmp(st.ownerFolder, folder) == 0 &&
         std::strcmp(st.ownerName, name) == 0 && st.ownerOffset == static_cast<uint32_t>(at - view->data);
}

// Must run while the position is still just behind the For test's token, the place OwnsForState
// compares on the next pass.
void TakeForState(const ProgPosition* pos, ForLoopState* st) {
  const uint8_t* at = PosGet(pos);
  st->ownerBuffer = pos->buffer;
  if (pos->buffer != nullptr) {
    st->ownerOffset = pos->offset;
    return;
  }
  GetCurrentProgram(st->ownerFolder, st->ownerName);
  ProgItemView view;
  st->ownerOffset = ViewProgItem(st->ownerFolder, st->ownerName, &view) == 0 && at != nullptr
                        ? static_cast<uint32_t>(at - view.data)
                        : 0;
}

// The For test; the position is just behind its token.
uint16_t ForTest(ProgPosition* pos, ProgControlRecord* control) {
  ForLoopState& st = ForState();
  // The state decides how the value is obtained: 1, set by ForStart, reads the header and takes
  // the variable as it is; 2 reads the header and then adds the step; 0 adds the step to the
  // record without reading. From 1 to 3 the first test reads 1, the next ones give 2 and 3, and 4
  // ends the loop. An inner loop that took the record makes the outer one go through 2, which
  // picks its value up from the variable.
  uint8_t state = control->forState;
  // A record another loop has taken over is read again, as after the end of
  // a loop. The program's view taken for the check still holds for the way
  // back to the header while nothing has run in between (a loop pass).
  ProgItemView ownerView;
  bool viewed = false;
  if (state == 0 && !OwnsForState(pos, st, &ownerView, &viewed)) state = 2;
  if (state != 0) viewed = false;
  const uint8_t* header = PosGet(pos);
  if (state == 1 || state == 2) {
    TakeForState(pos, &st);
    VarRef ref{};
    uint32_t refLength = 0;
    if (uint16_t code = ParseVarRefAt(header, &ref, &refLength, kRefPlain)) return code;
    std::memcpy(st.name, ref.name, 9);
    if (uint16_t code = LoopVariableValue(ref.folder, ref.name, &st.current, st.folder)) return code;
    // The loop variable ends with one byte, then the end expression.
    PosAdvance(pos, refLength);
    SkipBlanks(pos);
    if (!PosHas(pos, 1)) return kErrDamaged;
    PosAdvance(pos, 1);
    if (uint16_t code = ReadClauseReal(pos, &st.end)) return code;
    // The header is measured up to the end expression only, so the position finally lands on what
    // follows it, the jump that acts on the condition.
    const uint8_t* endOfHeader = PosGet(pos);
    st.headerLength = static_cast<uint32_t>(endOfHeader - header);
    BcdFromInt32(1, &st.step);
    // A step lies behind the exit jump: two bytes of kJumpIfFalse, four of operand and two of
    // kJumpStep make the 8 bytes passed over here. Without it the step stays 1.
    if (PosHas(pos, 8) && TokenAt(endOfHeader) == kJumpIfFalse && TokenAt(endOfHeader + 6) == kJumpStep) {
      PosAdvance(pos, 8);
      if (uint16_t code = ReadClauseReal(pos, &st.step, kScanStatement)) return code;
    }
    OBCD step = st.step;
    st.stepNonNegative = BcdSign(&step) != kBcdRelLess ? 1 : 0;
    control->forState = 0;
    if (state == 2) {
      if (uint16_t code = BcdAdd(&st.current, &st.step)) return code;
    }
  } else {
    if (uint16_t code = BcdAdd(&st.current, &st.step)) return code;
  }
  // Back to the header, then over it.
  if (pos->buffer != nullptr) {
    pos->offset = static_cast<uint32_t>(header - pos->buffer);
  } else {
    char folder[9], name[9];
    GetCurrentProgram(folder, name);
    ProgItemView view = ownerView;
    if (!viewed && ViewProgItem(folder, name, &view) != 0) return kErrDamaged;
    // Built from the offset, because evaluating the header may have moved the item since its
    // address was taken.
    PosSetMemory(pos, view.data + st.ownerOffset);
  }
  OBCD current = st.current;
  const uint16_t relation = BcdCompare(&current, &st.end);
  // The end value itself still runs. From 3 to 1 in steps of -1 the values 3 and 2 are greater
  // than the end and 1 is equal, so these give 1; 0 is less and gives 0. Numbers without an order
  // between them end in an error.
  uint8_t condition;
  if (relation == kBcdRelLess)
    condition = st.stepNonNegative;
  else if (relation == kBcdRelGreater)
    condition = st.stepNonNegative ? 0 : 1;
  else if (relation == kBcdRelEqual)
    condition = 1;
  else
    return BcdErrorCode(&current) != 0 ? BcdErrorCode(&current) : 32;
  control->condition = condition;
  // The variable is written only when the body is to run, so after a loop from 1 to 3 it still
  // holds 3 while the record has gone on to 4.
  if (condition == 1) {
    if (int32_t code = McsCreateNumberVariable(st.folder, st.name, &st.current))
      return static_cast<uint16_t>(McsErrorToCalcError(code));
  } else {
    // The next For test, which may be that of an enclosing loop, then reads its own header.
    control->forState = 2;
  }
  if (!PosHas(pos, st.headerLength)) return kErrDamaged;
  PosAdvance(pos, st.headerLength);
  return 0;
}

uint16_t ForStart(ProgPosition* pos, ProgControlRecord* control) {
  // Makes the coming For test read the header and use the stored start value without adding the
  // step.
  control->forState = 1;
  const uint8_t* p = PosGet(pos);
  uint32_t length = 0;
  if (ScanToTerminator(p, kScanClause, &length) != kTermStoreArrow) return 2;
  std::vector<uint8_t> text(p, p + length);
  NumberPair pair{};
  if (uint16_t code = EvaluateReal(text.data(), length, &pair.re)) return code;
  PosAdvance(pos, length + 3);
  VarRef ref{};
  uint32_t refLength = 0;
  if (uint16_t code = ParseVarRefAt(PosGet(pos), &ref, &refLength, kRefPlain)) return code;
  PosAdvance(pos, refLength);
  SkipBlanks(pos);
  NumberPair value{pair.re, {}};
  BcdSetZero(&value.im);
  return StoreValue(&value, nullptr, &ref, kTypeReal);
}

// Moves to the end of the statement (its separator left in place).
void ToStatementEnd(ProgPosition* pos) {
  uint32_t length = 0;
  if (const uint8_t* p = PosGet(pos)) {
    ScanToTerminator(p, kScanArgument, &length);
    PosAdvance(pos, length);
  }
}

}  // namespace

// The position must stand just behind the token. Conditions pass from one token to a later one
// through the control record, so nothing may alter its condition between a test and its jump.
uint16_t ProgJumpToken(ProgPosition* pos, ProgControlRecord* control, uint16_t token) {
  switch (token) {
    case kJumpCondition: return Condition(pos, control);
    // A jump not taken still has its four operand bytes, which must be passed or they would be
    // read as a statement.
    case kJumpIfTrue: return control->condition == 1 ? Jump(pos) : StepOverOperand(pos);
    case kJumpIfFalse: return control->condition == 0 ? Jump(pos) : StepOverOperand(pos);
    case kJump: return Jump(pos);
    case kJumpForTest: return ForTest(pos, control);
    case kJumpStep:
    case kJumpSwitchEnd: {
      // The clause is passed over unevaluated; for kJumpStep, ForTest has already read the step by
      // looking ahead.
      uint32_t length = 0;
      if (ScanToTerminator(PosGet(pos), kScanStatement, &length) == kTermStoreArrow) return 2;
      PosAdvance(pos, length);
      return 0;
    }
    case kJumpSwitch: return ReadClauseReal(pos, &control->switchValue);
    case kJumpCase: {
      OBCD value{};
      if (uint16_t code = ReadClauseReal(pos, &value)) return code;
      // Sets the condition for the jump behind the case; the switch value stays for the cases
      // after it.
      control->condition = BcdCompareEqual(&value, &control->switchValue) == kBcdRelEqual ? 1 : 0;
      return 0;
    }
    case kJumpForStart: return ForStart(pos, control);
    default: return 2;
  }
}

uint16_t ProgReturn(ProgPosition* pos, uint8_t* workBuffer, uint32_t bufferSize, uint8_t mode) {
  NumberPair pair{};
  std::vector<uint8_t> image(kImageLimit, 0);
  uint8_t type = 0, flags = 0;
  if (uint16_t code = ReadExpressionArgument(pos, &pair, image.data(), &type, &flags, 2)) return code;
  if ((flags & kArgLast) == 0) return 8;
  if ((flags & kArgPresent) == 0) return 0;
  if (type == kTypeReal || type == kTypeComplex) {
    if (uint16_t code = ConvertValue(&pair, image.data(), type)) return code;
  }
  const uint32_t size = ImageBytes(image.data());
  if (size > std::min(bufferSize, ResultLimit(bufferSize))) return 4;
  std::memcpy(workBuffer, image.data(), size);
  // Outside a program run a value gives 0, like a bare Return; ProgRunStatements ends the run on
  // either status.
  return mode == kModeProgram ? kStatusReturned : 0;
}

uint16_t ProgWait(ProgPosition* pos) {
  NumberPair pair{};
  std::vector<uint8_t> image(kImageLimit, 0);
  uint8_t type = 0, flags = 0;
  if (uint16_t code = ReadExpressionArgument(pos, &pair, image.data(), &type, &flags, 1)) return code;
  if ((flags & kArgLast) == 0) return 8;
  // Used when there is no argument. A larger value is cut to the cap, which is 360 for a timing of
  // 720: 500 becomes 360.
  int32_t seconds = 360;
  if (flags & kArgPresent) {
    if (type != kTypeReal) return 32;
    if (uint16_t code = BcdToInt32(&pair.re, &seconds)) return code;
    if (seconds < 0) return 16;
  }
  // The cap follows the system's timing word.
  const uint32_t timing = 720;
  const int32_t cap = timing == 7200 ? 3600 : timing == 360 ? 180 : timing == 120 ? 60 : 360;
  return ProgWaitSeconds(static_cast<uint32_t>(std::min(seconds, cap)));
}

uint16_t ProgLocal(ProgPosition* pos, uint16_t) {
  while (true) {
    VarRef ref{};
    uint8_t flags = 0;
    uint32_t length = 0;
    if (uint16_t code = ReadNameArgument(pos, &ref, &flags, kRefLocal, &length)) return code;
    if ((flags & kArgPresent) == 0) return 2;
    char folder[9] = {};
    uint32_t level = 0;
    if (int32_t code = LocalLevelFolder(folder, &level)) return static_cast<uint16_t>(McsErrorToCalcError(code));
    // A local that is already there keeps its value, so running Local again in the same level does
    // not reset it.
    if (!McsItemExists(folder, ref.name)) {
      // A new local reads as undefined until something is stored into it.
      OBCD undefined{};
      BcdSetError(31, &undefined);
      if (int32_t code = McsCreateNumberVariable(folder, ref.name, &undefined))
        return static_cast<uint16_t>(McsErrorToCalcError(code));
    }
    if (flags & kArgLast) return 0;
    SkipCharacter(pos);
  }
}

uint16_t ProgLocalCommand(ProgPosition* pos, uint16_t token) { return ProgLocal(pos, token); }

// Runs one statement per call for a program or function, but a whole line, statement by statement,
// in kModeLine. Jump tokens and Return come back at once; other statements that run to their end
// leave the position behind the separator, or on the final 0xFF with doneOut set. A break or a
// close request gives 1 before doneOut is written, so the caller must not read it then. workBuffer
// carries a value from one statement to the next.
uint16_t ProgRunStatements(ProgPosition* pos, uint8_t* workBuffer, uint32_t bufferSize, ProgControlRecord* control,
                           uint8_t mode, uint8_t* doneOut) {
  if (platform::PollCalculationBreak() != 0 || CloseRequestPending()) return 1;
  *doneOut = 0;
  while (true) {
    SkipBlanks(pos);
    const uint8_t* p = PosGet(pos);
    if (p == nullptr) return kErrDamaged;
    uint32_t length = 0;
    uint8_t cls = ScanToTerminator(p, kScanStatement, &length);
    uint16_t status = 0;
    bool haveValue = false;
    NumberPair pair{};
    uint8_t type = 0;
    if (length == 0) {
      if (mode == kModeLine) return 2;
      if (cls == kTermStoreArrow) {
        // The arrow stores the value before it; with no value at all (a
        // program that opens with one) there is nothing to store.
        if (ImageBytes(workBuffer) == 0) return 2;
        uint32_t t = CasImageDataType(workBuffer);
        // The value lies in workBuffer as an image and pair is empty, so even a number is stored
        // through the image.
        type = static_cast<uint8_t>(t == kTypeReal || t == kTypeComplex || t == 0 ? kTypeImage : t);
        haveValue = true;
      }
    } else if (p[0] == 0x27) {
      // Goes on to 0x00 or 0xFF in whole characters, so that the later bytes of a longer character
      // are not taken for the end.
      const uint8_t* q = p;
      while (*q != 0x00 && *q != 0xFF) q += CharLength(q);
      PosAdvance(pos, static_cast<uint32_t>(q - p));
      status = kStatusEnd;
    } else if (p[0] >= 0xE8 && p[0] <= 0xEB && length >= 2) {
      const uint16_t token = TokenAt(p);
      // While the kernel's work-area flag is set, a pause is skipped along with its arguments and
      // the program runs on.
      if (token == kTokPause && CasGetWorkAreaEvaluationFlag() != 0) {
        PosAdvance(pos, 2);
        ToStatementEnd(pos);
        status = kStatusEnd;
      } else if (platform::IsLandscapeScreen() && !CasRunningOwnCalculation() && token != kTokDefine &&
                 token != kTokClearAZ && token != kTokDelVar) {
        return 148;
      } else {
        status = ProgDispatchCommand(pos, control, token, workBuffer, bufferSize, mode);
        // A jump token leaves the position where reading must go on, so the separator step below
        // would swallow part of what comes next.
        if (IsJumpToken(token)) return status;
        if (token == kTokReturn && (status == 0 || status == kStatusReturned)) {
          *doneOut = 1;
          return status;
        }
        if (status == kStatusPaused) return status;
        if (status != 0 && status != kStatusEnd) return status;
        status = kStatusEnd;
        ToStatementEnd(pos);
      }
    } else {
      const uint16_t token = length >= 2 ? TokenAt(p) : 0;
      if ((token == kTokLU || token == kTokQR) && mode == kModeFunction) return 42;
      // Moved before the evaluation, while the place behind the expression is known; the store
      // then keeps the tracked address right if the item moves.
      PosAdvance(pos, length);
      // A Main line's expression statement is evaluated exactly as a
      // program line's (the angle unit and the Decimal setup as the setup
      // says), so that the same text gives the same result. The evaluation
      // copies the text before it runs anything that could move it.
      status = EvaluateText(p, length, &pair, workBuffer, bufferSize, &type, 2, ResultLimit(bufferSize));
      if (status == kStatusEnd && mode != kModeLine) {
        const uint8_t* at = PosGet(pos);
        if (*at != 0xFF) PosAdvance(pos, SeparatorLength(at));
        return kStatusEnd;
      }
      if (status != 0) return status;
      // A number comes back in pair; the image made here is what the next statement or the caller
      // finds in workBuffer.
      if (type == kTypeReal || type == kTypeComplex) {
        if (uint16_t code = ConvertValue(&pair, workBuffer, type)) return code;
      }
      haveValue = true;
    }
    p = PosGet(pos);
    if (haveValue && *p == 0x02) {
      VarRef ref{};
      uint32_t refLength = 0;
      if (uint16_t code = ParseVarRefAt(p + 3, &ref, &refLength, kRefStore)) return code;
      // A function may store only to a plain name without a folder that already exists in its
      // local level; all else gives 76.
      if (mode == kModeFunction) {
        char local[9] = {};
        uint32_t level = 0;
        if (ref.kind != 0 || ref.folder[0] != 0 || LocalLevelFolder(local, &level) != 0 ||
            !McsItemExists(local, ref.name))
          return 76;
      }
      if (ref.kind == 7) {
        std::vector<char> names(p + 3, p + 3 + refLength);
        names.push_back(0);
        char folder[9] = {};
        if (uint16_t code = static_cast<uint16_t>(CasStoreValuesToNames(folder, names.data(), workBuffer)))
          return code;
      } else {
        const uint8_t* image = type == kTypeReal || type == kTypeComplex ? nullptr : workBuffer;
        if (uint16_t code = StoreValue(&pair, image, &ref, type)) return code;
      }
      // For 5 stored to A[2] in a Main line the text A is evaluated, so workBuffer ends up with
      // all of A instead of 5. Function mode does not get here, as it refused these kinds with 76.
      if (mode != kModeProgram && (ref.kind == 2 || ref.kind == 3 || ref.kind == 5 || ref.kind == 6)) {
        // The whole variable is shown: its text up to the index.
        p = PosGet(pos);
        const uint8_t* name = p + 3;
        while (*name == 0x20) ++name;
        const uint8_t* bracket = name;
        while (*bracket != '[' && ClassifyTerminator(bracket, kScanClause) == kTermNone) bracket += CharLength(bracket);
        std::vector<uint8_t> whole(name, bracket);
        NumberPair unused{};
        uint8_t wholeType = 0;
        if (uint16_t code = EvaluateText(whole.data(), static_cast<uint32_t>(whole.size()), &unused, workBuffer,
                                         bufferSize, &wholeType, 0, ResultLimit(bufferSize)))
          return code;
        if (wholeType == kTypeReal || wholeType == kTypeComplex) {
          if (uint16_t code = ConvertValue(&unused, workBuffer, wholeType)) return code;
        }
      }
      PosAdvance(pos, 3 + refLength);
      SkipBlanks(pos);
      p = PosGet(pos);
    }
    if (mode == kModeLine) {
      if (*p == 0x01) {
        // The separator 0x01 takes two bytes; the loop then starts afresh, so only the last
        // statement decides whether the line has a value.
        PosAdvance(pos, 2);
        continue;
      }
      if (*p != 0x00) return 2;
      *doneOut = 1;
      return haveValue ? 0 : kStatusEnd;
    }
    if (*p == 0xFF) {
      *doneOut = 1;
      return status;
    }
    // Something that is no separator is passed as one whole character, so the position moves on in
    // either case.
    PosAdvance(pos, SeparatorLength(p) != 0 ? SeparatorLength(p) : CharLength(p));
    return status;
  }
}

}  // namespace prog
