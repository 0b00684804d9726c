/*
 * Turns the block control words of a program into jump tokens and labels, one statement at a time.
 * StructControlWord opens, continues or closes a block; StructStatementEnd then adds the
 * conditional jump that has to follow the statement's condition or value. Both work on the open
 * block, the stacks of outer blocks and the two label tables in StructureState, which StructInit
 * must set up first. Addresses go out as four zero bytes with a reference entry; after the output
 * is stored, SortLabels and then ResolveLabelRefs fill them in.
 */
#include "algebra/core/input/structure_pass.h"

#include <algorithm>
#include <cstring>

#include "storage/objects/calc_text.h"
#include "storage/memory/main_memory.h"

namespace {

const char kFree[] = "_FREE";

void SetName(char name[kLabelNameBytes], const char* text) {
  // The whole field is cleared because labels are later compared over all kLabelNameBytes bytes;
  // leftovers after the terminator would make equal names differ.
  std::memset(name, 0, kLabelNameBytes);
  for (uint32_t i = 0; i + 1 < kLabelNameBytes && text[i]; ++i) name[i] = text[i];
}

bool IsFree(const char name[kLabelNameBytes]) { return std::strcmp(name, kFree) == 0; }

// Appends bytes to the statement's output; false when it would pass the limit.
bool Reserve(const TokenOutput* out, uint32_t count) { return out->length + count <= kTextTokenLimit; }

void PutToken(TokenOutput* out, uint16_t token) {
  out->bytes[out->length++] = static_cast<uint8_t>(token >> 8);
  out->bytes[out->length++] = static_cast<uint8_t>(token & 0xFF);
}

// A jump token with its 4-byte address and a reference to the label that
// fills it in. 0, 7 or 110.
int32_t PutJump(StructureState* st, TokenOutput* out, uint16_t token, const char* label) {
  if (!Reserve(out, 6)) return kTokErrTooLong;
  PutToken(out, token);
  // The reference is recorded after the token is written, so its offset is that of the address
  // bytes and not of the token.
  if (int32_t code = AddLabelEntry(st, false, label, out->length)) return code;
  std::memset(out->bytes + out->length, 0, 4);
  out->length += 4;
  return 0;
}

int32_t Define(StructureState* st, const TokenOutput* out, const char* label) {
  return AddLabelEntry(st, true, label, out->length);
}

// The generated label of a prefix and number.
struct Label {
  char name[kLabelNameBytes];
  Label(const char* prefix, uint16_t number) { AppendLabelNumber(name, prefix, number); }
};

// The counter only grows and is not restored by a pop, so no two blocks or branches share a
// number. Numbers start at 1, and at 0xFFFF the pass stops with an error instead of wrapping round
// to used labels.
int32_t NewNumber(StructureState* st) {
  if (st->counter == 0xFFFF) return kTokErrNesting;
  st->block.number = ++st->counter;
  return 0;
}

// Used by loops and Switch, which bring their own Break target. If pushes only the block, so a
// Break or Skip inside it still reaches the enclosing loop.
int32_t PushAll(StructureState* st) {
  if (int32_t code = StructPush(st)) return code;
  return LoopNamesPush(st);
}

int32_t PopAll(StructureState* st) {
  if (int32_t code = StructPop(st)) return code;
  return LoopNamesPop(st);
}

// These kinds mean that the block's header is still unfinished: For waits for To, Switch for its
// first Case or Default, If and ElseIf for Then.
bool HeaderOpen(uint16_t kind) {
  return kind == kCwFor || kind == kCwSwitch || kind == kCwIf || kind == kCwElseIf;
}

}  // namespace

void StructInit(StructureState* st) {
  st->block = StructBlock{};
  st->blockDepth = 0;
  st->referenceCount = 0;
  st->definitionCount = 0;
  st->nameDepth = 0;
  st->counter = 0;
  st->inSwitch = 0;
  // The reserved name marks that no loop or Switch is open; Break and Skip are refused while it
  // stands.
  SetName(st->breakName, kFree);
  SetName(st->skipName, kFree);
  SetName(st->references[0].name, kFree);
  SetName(st->definitions[0].name, kFree);
  st->referenceBase = 0;
  st->definitionBase = 0;
}

int32_t StructPush(StructureState* st) {
  if (st->blockDepth >= kStructStackLimit) return kTokErrNesting;
  st->blockStack[st->blockDepth++] = st->block;
  return 0;
}

int32_t StructPop(StructureState* st) {
  if (st->blockDepth == 0) return kTokErrNesting;
  st->block = st->blockStack[--st->blockDepth];
  return 0;
}

int32_t LoopNamesPush(StructureState* st) {
  if (st->nameDepth >= kStructStackLimit) return kTokErrNesting;
  std::memcpy(st->breakStack[st->nameDepth], st->breakName, kLabelNameBytes);
  std::memcpy(st->skipStack[st->nameDepth], st->skipName, kLabelNameBytes);
  ++st->nameDepth;
  return 0;
}

int32_t LoopNamesPop(StructureState* st) {
  if (st->nameDepth == 0) return kTokErrNesting;
  --st->nameDepth;
  std::memcpy(st->breakName, st->breakStack[st->nameDepth], kLabelNameBytes);
  std::memcpy(st->skipName, st->skipStack[st->nameDepth], kLabelNameBytes);
  return 0;
}

// Prefix "_FE" with number 12 gives "_FE12", and number 0 leaves the bare prefix. Digits that do
// not fit before the terminator are dropped.
void AppendLabelNumber(char name[kLabelNameBytes], const char* prefix, uint16_t number) {
  SetName(name, prefix);
  if (number == 0) return;
  char digits[8];
  IntToText(number, digits);
  size_t used = std::strlen(name);
  for (const char* d = digits; *d && used + 1 < kLabelNameBytes; ++d) name[used++] = *d;
  name[used] = 0;
}

int32_t AddLabelEntry(StructureState* st, bool definition, const char* name, uint32_t offset) {
  LabelEntry* table = definition ? st->definitions : st->references;
  uint32_t& count = definition ? st->definitionCount : st->referenceCount;
  if (count >= kStructStackLimit) return kTokErrNesting;
  LabelEntry& entry = table[count++];
  SetName(entry.name, name);
  std::memset(entry.spare, 0, sizeof entry.spare);
  // The offset counts within the current statement's output, so the base must be where that output
  // begins in the stored item: base 100 and offset 6 give position 106.
  entry.position = (definition ? st->definitionBase : st->referenceBase) + offset;
  return 0;
}

// Must run before ResolveLabelRefs, whose binary search needs this order. The sort is stable, so
// of two definitions with the same name the earlier one stays in front and is the one found.
void SortLabels(StructureState* st) {
  std::stable_sort(st->definitions, st->definitions + st->definitionCount,
                   [](const LabelEntry& a, const LabelEntry& b) {
                     return std::memcmp(a.name, b.name, kLabelNameBytes) < 0;
                   });
}

int32_t ResolveLabelRefs(const StructureState* st, const char* folder, const char* name) {
  const LabelEntry* first = st->definitions;
  const LabelEntry* last = st->definitions + st->definitionCount;
  for (uint32_t i = 0; i < st->referenceCount; ++i) {
    const LabelEntry& ref = st->references[i];
    const LabelEntry* found = std::lower_bound(first, last, ref, [](const LabelEntry& a, const LabelEntry& b) {
      return std::memcmp(a.name, b.name, kLabelNameBytes) < 0;
    });
    if (found == last || std::memcmp(found->name, ref.name, kLabelNameBytes) != 0) return kTokErrLabelNotFound;
    // The address is stored high byte first: position 0x00012345 becomes 00 01 23 45. It
    // overwrites the zeros PutJump left, so the item keeps its length.
    const uint8_t address[4] = {static_cast<uint8_t>(found->position >> 24),
                                static_cast<uint8_t>(found->position >> 16),
                                static_cast<uint8_t>(found->position >> 8), static_cast<uint8_t>(found->position)};
    // A failure ends the loop at once; references handled before it are already written to the
    // item.
    if (McsWriteItemData(folder, name, ref.position, 4, address) != kMcsOk) return 4;
  }
  return 0;
}

// A block at the outermost level also counts as open, because opening it pushed the empty block
// and left a nonzero depth.
bool StructIsOpen(const StructureState* st) {
  return st->block.kind != 0 || st->blockDepth != 0 || st->nameDepth != 0;
}

int32_t StructControlWord(StructureState* st, uint16_t word, TokenOutput* out, const char* loopVariable,
                          uint32_t loopVariableLength) {
  // This is a reference to the current block, not a copy: after a push it still shows the outer
  // block's values until they are overwritten, and after a pop it shows the outer block again.
  StructBlock& b = st->block;
  if (HeaderOpen(b.kind) &&
      (word == kCwFor || word == kCwWhile || word == kCwDo || word == kCwSwitch || word == kCwIf))
    return kTokErrSyntax;
  int32_t code = 0;
  switch (word) {
    case kCwFor:
      if (!Reserve(out, 2)) return kTokErrTooLong;
      if ((code = PushAll(st)) || (code = NewNumber(st))) return code;
      b.kind = kCwFor;
      PutToken(out, kJumpForStart);
      SetName(st->breakName, Label("_FE", b.number).name);
      SetName(st->skipName, Label("_FL", b.number).name);
      return 0;
    case kCwTo:
      if (b.kind != kCwFor) return kTokErrSyntax;
      // Two token bytes, the variable's name and its terminating zero: a one-letter variable needs
      // 4 bytes.
      if (!Reserve(out, 3 + loopVariableLength)) return kTokErrTooLong;
      b.kind = kCwTo;
      // Defined before the limit token is written, so that Next and Skip jump back to the token
      // itself and the limit is tested again.
      if ((code = Define(st, out, Label("_FL", b.number).name))) return code;
      PutToken(out, kJumpForLimit);
      std::memcpy(out->bytes + out->length, loopVariable, loopVariableLength);
      out->length += loopVariableLength;
      out->bytes[out->length++] = 0;
      return 0;
    case kCwStep:
      if (b.kind != kCwTo) return kTokErrSyntax;
      if (!Reserve(out, 2)) return kTokErrTooLong;
      b.kind = kCwStep;
      PutToken(out, kJumpForStep);
      return 0;
    case kCwNext:
      if (b.kind != kCwTo && b.kind != kCwStep) return kTokErrSyntax;
      if ((code = PutJump(st, out, kJump, Label("_FL", b.number).name))) return code;
      // The exit label comes after the backward jump; placed before it, leaving the loop would run
      // straight into the jump and start it again.
      if ((code = Define(st, out, Label("_FE", b.number).name))) return code;
      return PopAll(st);
    case kCwWhile:
      if (!Reserve(out, 2)) return kTokErrTooLong;
      if ((code = PushAll(st)) || (code = NewNumber(st))) return code;
      b.kind = kCwWhile;
      if ((code = Define(st, out, Label("_WL", b.number).name))) return code;
      PutToken(out, kJumpCondition);
      SetName(st->breakName, Label("_WE", b.number).name);
      SetName(st->skipName, Label("_WL", b.number).name);
      return 0;
    case kCwWhileEnd:
      if (b.kind != kCwWhile) return kTokErrSyntax;
      if ((code = PutJump(st, out, kJump, Label("_WL", b.number).name))) return code;
      if ((code = Define(st, out, Label("_WE", b.number).name))) return code;
      return PopAll(st);
    case kCwDo:
      if ((code = PushAll(st)) || (code = NewNumber(st))) return code;
      b.kind = kCwDo;
      if ((code = Define(st, out, Label("_DL", b.number).name))) return code;
      SetName(st->breakName, Label("_DE", b.number).name);
      SetName(st->skipName, Label("_DL", b.number).name);
      return 0;
    case kCwLpWhile:
      if (b.kind != kCwDo) return kTokErrSyntax;
      if (!Reserve(out, 2)) return kTokErrTooLong;
      // The block stays open here because its number is still needed for the jump after the
      // condition; StructStatementEnd does the pop.
      PutToken(out, kJumpCondition);
      return 0;
    case kCwIf:
      if (!Reserve(out, 2)) return kTokErrTooLong;
      if ((code = StructPush(st)) || (code = NewNumber(st))) return code;
      b.kind = kCwIf;
      // ifNumber stays fixed for the whole If and names its common end, while number changes with
      // each branch. With If as 1 and ElseIf as 2, a false first condition goes to _EF1, where the
      // ElseIf test starts, a false second one to _EF2, and each finished branch to _IE1.
      b.ifNumber = b.number;
      PutToken(out, kJumpCondition);
      return 0;
    case kCwThen:
      if (b.kind != kCwIf && b.kind != kCwElseIf) return kTokErrSyntax;
      b.kind = kCwThen;
      return 0;
    case kCwElseIf:
      if (b.kind != kCwThen) return kTokErrSyntax;
      // Six bytes for the jump that ends the previous branch and two for the condition token.
      if (!Reserve(out, 8)) return kTokErrTooLong;
      if ((code = PutJump(st, out, kJump, Label("_IE", b.ifNumber).name))) return code;
      if ((code = Define(st, out, Label("_EF", b.number).name))) return code;
      if ((code = NewNumber(st))) return code;
      b.kind = kCwElseIf;
      PutToken(out, kJumpCondition);
      return 0;
    case kCwElse:
      if (b.kind != kCwThen) return kTokErrSyntax;
      if ((code = PutJump(st, out, kJump, Label("_IE", b.ifNumber).name))) return code;
      if ((code = Define(st, out, Label("_EF", b.number).name))) return code;
      b.kind = kCwElse;
      return NewNumber(st);
    case kCwIfEnd:
      if (b.kind != kCwThen && b.kind != kCwElse) return kTokErrSyntax;
      // Without an Else, this is where the last failed condition lands. After an Else the label
      // carries a fresh number that no jump uses.
      if ((code = Define(st, out, Label("_EF", b.number).name))) return code;
      if ((code = Define(st, out, Label("_IE", b.ifNumber).name))) return code;
      return StructPop(st);
    case kCwSwitch:
      // One flag serves the whole program, so a Switch is refused anywhere inside another one,
      // even within a loop or If in its body.
      if (st->inSwitch) return kTokErrSyntax;
      if (!Reserve(out, 2)) return kTokErrTooLong;
      if ((code = PushAll(st)) || (code = NewNumber(st))) return code;
      st->inSwitch = 1;
      b.kind = kCwSwitch;
      b.ifNumber = b.number;
      PutToken(out, kJumpSwitchValue);
      // Only the Break target is replaced. The Skip target stays that of the enclosing loop, so
      // Skip inside a Switch continues that loop.
      SetName(st->breakName, Label("_SE", b.number).name);
      return 0;
    case kCwCase: {
      if (b.kind != kCwSwitch && b.kind != kCwCase) return kTokErrSyntax;
      if (!Reserve(out, 8)) return kTokErrTooLong;
      uint16_t previous = b.number;
      if ((code = NewNumber(st))) return code;
      // A body that runs on from the previous Case jumps over this Case's test into its body. With
      // Switch as 1 and the first Case as 2, the code jumps to _CE2, defines _C1 at the test, and
      // a failed test goes on to _C2, which the next Case, Default or the end defines.
      if ((code = PutJump(st, out, kJump, Label("_CE", b.number).name))) return code;
      if ((code = Define(st, out, Label("_C", previous).name))) return code;
      b.kind = kCwCase;
      PutToken(out, kJumpCaseValue);
      return 0;
    }
    case kCwDefault:
      if (b.kind != kCwSwitch && b.kind != kCwCase) return kTokErrSyntax;
      if ((code = Define(st, out, Label("_C", b.number).name))) return code;
      b.kind = kCwDefault;
      return NewNumber(st);
    case kCwSwitchEnd:
      if (b.kind != kCwSwitch && b.kind != kCwCase && b.kind != kCwDefault) return kTokErrSyntax;
      if (!Reserve(out, 2)) return kTokErrTooLong;
      if ((code = Define(st, out, Label("_C", b.number).name))) return code;
      // The end label stands before the closing token, so a Break passes through that token as
      // well.
      if ((code = Define(st, out, Label("_SE", b.ifNumber).name))) return code;
      PutToken(out, kJumpSwitchEnd);
      if ((code = PopAll(st))) return code;
      st->inSwitch = 0;
      return 0;
    case kCwBreak:
      if (IsFree(st->breakName)) return kTokErrSyntax;
      return PutJump(st, out, kJump, st->breakName);
    case kCwSkip:
      if (IsFree(st->skipName)) return kTokErrSyntax;
      return PutJump(st, out, kJump, st->skipName);
    default:
      return 0;  // Goto and Lbl: their label is handled by StructGotoLbl
  }
}

int32_t StructStatementEnd(StructureState* st, uint16_t pending, TokenOutput* out) {
  // Room for one jump is required even when the pending word adds nothing.
  if (!Reserve(out, 6)) return kTokErrTooLong;
  const StructBlock& b = st->block;
  int32_t code = 0;
  switch (pending) {
    case kCwIf:
    case kCwElseIf:
      return PutJump(st, out, kJumpIfFalse, Label("_EF", b.number).name);
    case kCwWhile:
      return PutJump(st, out, kJumpIfFalse, Label("_WE", b.number).name);
    case kCwTo:
      return PutJump(st, out, kJumpIfFalse, Label("_FE", b.number).name);
    case kCwSwitch:
      return PutJump(st, out, kJump, Label("_C", b.number).name);
    case kCwCase:
      if ((code = PutJump(st, out, kJumpIfFalse, Label("_C", b.number).name))) return code;
      // The body label follows the conditional jump, so a matching value falls into the body at
      // the same place where the previous body enters.
      return Define(st, out, Label("_CE", b.number).name);
    case kCwLpWhile:
      if ((code = PutJump(st, out, kJumpIfTrue, Label("_DL", b.number).name))) return code;
      if ((code = Define(st, out, Label("_DE", b.number).name))) return code;
      // The pop comes last because both labels are built from the block's number.
      return PopAll(st);
    default:
      return 0;
  }
}

int32_t StructGotoLbl(StructureState* st, uint16_t pending, TokenRecord* label, TokenOutput* out) {
  char name[kLabelNameBytes] = {};
  const uint8_t* source = label->fromBytes ? label->bytes : reinterpret_cast<const uint8_t*>(label->text);
  if (label->outLength == 0 || label->outLength >= kLabelNameBytes) return kTokErrName;
  std::memcpy(name, source, label->outLength);
  const char* after = label->text + label->consumed;
  while (*after == ' ') {
    ++after;
    // Skipped spaces count as consumed, so the record's length reaches up to the character that
    // ends the statement.
    ++label->consumed;
  }
  // The cast is needed where char is signed: there a 0xFF byte would read as -1 and the comparison
  // would fail.
  uint8_t next = static_cast<uint8_t>(*after);
  if (next == 0xFF) return kTokErrLabelAtEnd;
  if (next != ':' && next != 0 && next != '\r') return kTokErrName;
  // Lbl writes no bytes; it only names the current output position. Goto writes a jump, and its
  // label may be defined later because addresses are filled in at the end.
  if (pending == kCwLbl) return Define(st, out, name);
  return PutJump(st, out, kJump, name);
}
