/*
 * Computes the table of recursive and explicit sequences, and sums of a sequence's terms, by
 * stepping an index n upward. The state between steps lives in stored variables, not in locals:
 * the counter, nSeq, the working terms and the running sums. The values must therefore be
 * initialised first, then the start rows placed, then the steps run. The table and the sum share
 * this path; the sum passes no layout, so it writes no cells. Comparison columns come last because
 * they read finished terms back from the result matrix.
 */
#include "apps/graphtable/sequence/recursion_table.h"

#include <cstring>
#include <string>

#include "algebra/core/input/input_preparation.h"
#include "algebra/core/input/text_variables.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "numbers/arithmetic.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/operation_steps.h"
#include "platform/break_poll.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "plot/table/function_table.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

constexpr const char* kWorkFolder = "@APLWORK";
constexpr const char* kSystemFolder = "system";
// The index is the id given to ReadSequenceValue and WriteSequenceValue. Ids 0 to 5 are the
// running sums of positions 1 to 6, and id 6 is the counter n. Larger ids are token codes of
// variables in the system folder.
constexpr const char* kWorkNames[7] = {"rec_as", "rec_bs", "rec_cs", "rec_eas", "rec_ebs", "rec_ecs", "rec_n"};
constexpr uint32_t kRecN = 6;
constexpr uint32_t kSeqItemSize = 12;
constexpr int32_t kMaxSpan = 32766;
constexpr int32_t kMaxRows = 9999;

// Tokens of the working terms and the explicit functions, for sequence 1.
constexpr uint16_t kTermSub0 = 0xE4D1, kTermSub1 = 0xE439, kExplicitFunction = 0xE4D4;

void TokenName(char name[3], uint32_t token) {
  name[0] = static_cast<char>(token >> 8);
  name[1] = static_cast<char>(token & 0xFF);
  name[2] = 0;
}

OBCD Number(int32_t n) {
  OBCD x;
  BcdFromInt32(n, &x);
  return x;
}

OBCD SeqUndefined() {
  OBCD x;
  BcdSetUndefined(&x);
  return x;
}

OBCD Read(uint32_t id) {
  OBCD x;
  ReadSequenceValue(id, &x);
  return x;
}

// Positions 1 to 3 are the recursive sequences, 4 to 6 the explicit ones.
bool Recursive(int32_t position) { return position >= 1 && position <= 3; }
// Computing and showing are separate bits, because a sequence may be needed by another without
// having columns. Position 4 has compute bit 8 and show bit 512.
uint32_t ComputeBit(int32_t position) { return 1u << (position - 1); }
uint32_t ShowBit(int32_t position) { return 1u << (position + 5); }
// How far nSeq lags behind the index of the term computed.
int32_t Lag(uint32_t kind) { return kind == kSeqKindExplicit ? 0 : kind <= kSeqKindNext1 ? 1 : 2; }
bool TwoStart(uint32_t kind) { return kind == kSeqKindTwo0 || kind == kSeqKindTwo1; }

// The definition of a position: recursive ones of the kind, explicit ones.
bool Definition(int32_t position, uint32_t kind, const char** text, uint8_t* selected) {
  // Recursive positions have no definition while the kind is explicit. Explicit positions ignore
  // the kind passed in, and position - 3 gives their sequence number.
  if (Recursive(position)) return kind != kSeqKindExplicit && FindSequenceFormula(position, text, selected, kind);
  return FindSequenceFormula(position - 3, text, selected, kSeqKindExplicit);
}

// Working terms with subscript 0 and 1 of a recursive sequence.
uint32_t Sub0(int32_t sequence) { return kTermSub0 + static_cast<uint32_t>(sequence - 1); }
// The token spacing differs: subscript-0 terms lie 1 apart, subscript-1 terms 5 apart. For
// sequence 2 this gives 0xE4D2 and 0xE43E.
uint32_t Sub1(int32_t sequence) { return kTermSub1 + 5u * static_cast<uint32_t>(sequence - 1); }
uint32_t StartValue(int32_t sequence, int32_t subscript) {
  return kTokenStartValue + 3u * static_cast<uint32_t>(sequence - 1) + static_cast<uint32_t>(subscript);
}

bool SeqFinite(const OBCD& x) { return BcdClassify(&x) == kBcdClassFinite; }

// The table's shape for one computation.
struct Layout {
  uint32_t flags = 0;
  bool sigma = false;
  int32_t perGroup = 1;
};

// Rows and columns count from 0 here and from 1 in the matrix. Column 0 holds n.
void WriteCell(int32_t row, int32_t column, const OBCD& value) {
  WriteSystemMatrixElement(kSequenceResultName, row + 1, column + 1, &value);
}

// The first column of a shown position's group, or −1.
int32_t GroupColumn(const Layout& layout, int32_t position) {
  // Hidden positions take no space. With positions 1 and 3 shown and two columns per group,
  // position 3 starts at 1 * 2 + 1 = 3. Counting starts at 1 or 4, so recursive and explicit
  // groups are not placed side by side.
  if ((layout.flags & ShowBit(position)) == 0) return -1;
  const int32_t first = Recursive(position) ? 1 : 4;
  int32_t j = 0;
  for (int32_t q = first; q < position; ++q)
    if ((layout.flags & ShowBit(q)) != 0) ++j;
  return j * layout.perGroup + 1;
}

void WriteTermColumns(const Layout& layout, int32_t row, int32_t position, const OBCD& term, const OBCD& sum) {
  const int32_t column = GroupColumn(layout, position);
  if (column < 0) return;
  WriteCell(row, column, term);
  if (layout.sigma) WriteCell(row, column + 1, sum);
}

int32_t EvaluateSequenceFormula(int32_t position, uint32_t kind, OBCD* out) {
  const char* text = nullptr;
  if (!Definition(position, kind, &text, nullptr)) return kSeqNoMemory;
  const std::string form = SequenceFormulaForTable(text);
  CasEnterAppEvaluation();
  int32_t code = EvaluateInputText(form.c_str(), out, 1);
  CasLeaveAppEvaluation();
  // The listed codes yield an undefined term and report success, so one bad term does not end the
  // table. Other codes go back to the caller and stop the computation.
  switch (code) {
    case 0:
      break;
    case 3: case 14: case 15: case 16: case 17: case 18: case 27: case 53:
      *out = SeqUndefined();
      return 0;
    default:
      return code;
  }
  // A truth value becomes the number 1 or 0, so a formula that is a comparison can be added and
  // shown like any other term.
  const uint16_t cls = BcdClassify(out);
  if (cls == kBcdClassTrue) *out = Number(1);
  else if (cls == kBcdClassFalse) *out = Number(0);
  return 0;
}

// Stores each explicit definition's table form as a function of nSeq.
void StoreExplicitFunctions() {
  for (int32_t sequence = 1; sequence <= kSequenceCount; ++sequence) {
    const char* text = nullptr;
    uint8_t selected = 0;
    char name[3];
    TokenName(name, kExplicitFunction + static_cast<uint32_t>(sequence - 1));
    if (!FindSequenceFormula(sequence, &text, &selected, kSeqKindExplicit)) continue;
    const std::string form = SequenceFormulaForTable(text);
    const uint8_t attributes[8] = {0, 0, selected, 0, 0, 0, 0, 0};
    uint32_t errorPos = 0;
    McsDeleteItem(kSystemFolder, name);
    StoreTokenisedText(kSystemFolder, name, form.c_str(), "nSeq", attributes, &errorPos);
  }
}

// Derives the row count from the stored range and creates the matrix when asked: a range of 1 to 5
// has span 4 and needs 5 rows. With create false the same limits are checked but the stored result
// is not touched.
int32_t PrepareSequenceTableSize(const Layout& layout, int32_t* rows, bool create) {
  OBCD span = Read(kTokenSqEnd);
  const OBCD start = Read(kTokenSqStart);
  BcdSubtract(&span, &start);
  int32_t whole = 0;
  if (!SeqFinite(span) || ObcdIsNegative(span) || BcdToInt32(&span, &whole) != 0 || whole < 0 || whole > kMaxSpan)
    return kSeqInvalidRange;
  *rows = whole + 1;
  // This is the tighter limit: a span of 9998 is the largest that passes.
  if (*rows > kMaxRows) return kSeqInvalidRange;
  int32_t shown = 0;
  for (int32_t p = 1; p <= 6; ++p)
    if ((layout.flags & ShowBit(p)) != 0) ++shown;
  const int32_t columns = 1 + shown * layout.perGroup;
  // Only the n column is left, meaning no position is shown. This case shares the code of a failed
  // creation.
  if (columns == 1) return kSeqNoMemory;
  if (!create) return 0;
  return McsCreateMatrix(kSystemFolder, kSequenceResultName, kSeqItemSize, static_cast<uint32_t>(*rows),
                         static_cast<uint32_t>(columns), kElementReal) == 0
             ? 0
             : kSeqNoMemory;
}

// Sets the running sums and working terms that the first step builds on. It must run before
// StartRows, which reads them back for the start rows.
int32_t InitRecursionValues(uint32_t kind) {
  int32_t code = 0;
  // A failed write is remembered and the remaining ones still run; the code is returned at the
  // end.
  auto write = [&code](uint32_t id, const OBCD& value) {
    if (WriteSequenceValue(id, &value) != 0) code = kSeqNoMemory;
  };
  for (uint32_t id = 3; id <= 5; ++id) write(id, Number(0));
  if (kind == kSeqKindExplicit) return code;
  // Kinds that begin at subscript 1 skip the start value with subscript 0.
  const int32_t first = kind == kSeqKindNext1 || kind == kSeqKindTwo1 ? 1 : 0;
  for (int32_t s = 1; s <= kSequenceCount; ++s) {
    const OBCD t0 = Read(StartValue(s, first));
    write(Sub0(s), t0);
    // The sum already contains the start terms, whether or not they get rows. With start terms 1
    // and 1 it begins at 2, and a next term of 2 makes it 4.
    OBCD sum = t0;
    if (TwoStart(kind)) {
      const OBCD t1 = Read(StartValue(s, first + 1));
      write(Sub1(s), t1);
      BcdAdd(&sum, &t1);
    }
    BcdNormalize(&sum);
    write(static_cast<uint32_t>(s - 1), sum);
  }
  return code;
}

// One start row: which 1 the subscript-0 terms (each sum the term), 2 the
// subscript-1 terms with the sum records.
void WriteStartRow(const Layout& layout, int32_t which, int32_t row) {
  for (int32_t p = 1; p <= 3; ++p) {
    const OBCD term = Read(which == 1 ? Sub0(p) : Sub1(p));
    WriteTermColumns(layout, row, p, term, which == 1 ? term : Read(static_cast<uint32_t>(p - 1)));
  }
  // The n column comes from the counter, so a caller must write the row before advancing it.
  WriteCell(row, 0, Read(kRecN));
}

void AdvanceN(int32_t by) {
  OBCD n = Read(kRecN);
  const OBCD step = Number(by);
  BcdAdd(&n, &step);
  WriteSequenceValue(kRecN, &n);
}

// The rows written before the first step (0 to 2); which[] gets the working
// term each one shows (1 subscript 0, 2 subscript 1).
int32_t StartRows(const Layout* layout, uint32_t kind, int32_t which[2]) {
  const OBCD start = Read(kTokenSqStart), end = Read(kTokenSqEnd);
  WriteSequenceValue(kRecN, &start);
  // 10 stands for a start that matches no start term; it also covers a failed conversion.
  int32_t s = 10;
  int32_t whole = 0;
  if (BcdToInt32(&start, &whole) == 0 && whole >= 0 && whole < 10) s = whole;
  auto row = [&](int32_t w, int32_t index) {
    which[index] = w;
    if (layout != nullptr) WriteStartRow(*layout, w, index);
  };
  auto setN = [](int32_t n) {
    const OBCD v = Number(n);
    WriteSequenceValue(kRecN, &v);
  };
  // Explicit terms need no predecessors, so the counter stays at SqStart and the first step fills
  // row 0.
  if (kind == kSeqKindExplicit) return 0;
  if (!TwoStart(kind)) {
    const int32_t at = kind == kSeqKindNext0 ? 0 : 1;
    if (s == at) {
      row(1, 0);
      AdvanceN(1);
      return 1;
    }
    // A later start still needs the terms before it. For kind kSeqKindNext1 with SqStart 5, the
    // counter goes to 2, and the steps for 2, 3 and 4 run without being written.
    setN(at + 1);
    return 0;
  }
  const int32_t at = kind == kSeqKindTwo0 ? 0 : 1;
  if (s == at) {
    row(1, 0);
    AdvanceN(1);
    // With equal start and end the matrix has one row, so a second start row would lie outside it.
    if (std::memcmp(start.b, end.b, sizeof start.b) == 0) return 1;
    row(2, 1);
    AdvanceN(1);
    return 2;
  }
  // The range begins at the second start term: one row shows it, and the counter then stands at
  // the first term that needs a formula.
  if (s == at + 1) {
    row(2, 0);
    AdvanceN(1);
    return 1;
  }
  setN(at + 2);
  return 0;
}

// Computes the terms at "rec_n" and moves on by one: 1 when n lay at or
// past SqStart, 0 before it, −code on an error. The term of want (when not
// 0) goes to *wanted.
int32_t RecursionStep(const Layout* layout, int32_t row, uint32_t flags, uint32_t kind, int32_t want, OBCD* wanted) {
  const OBCD n = Read(kRecN), start = Read(kTokenSqStart);
  OBCD d = n;
  BcdSubtract(&d, &start);
  // Steps before SqStart are computed for their effect on the working terms and sums, but write no
  // cells.
  const bool written = SeqFinite(d) && !ObcdIsNegative(d);
  OBCD seqN = n;
  const OBCD lag = Number(Lag(kind));
  // The formula sees nSeq, not n. For the term at n = 5, nSeq is 4 with one start term, 3 with
  // two, and 5 for an explicit sequence.
  BcdSubtract(&seqN, &lag);
  WriteSequenceValue(kTokenNSeq, &seqN);
  OBCD terms[7];
  for (int32_t p = 1; p <= 6; ++p) {
    if ((flags & ComputeBit(p)) == 0) continue;
    const uint32_t positionKind = Recursive(p) ? kind : static_cast<uint32_t>(kSeqKindExplicit);
    // Errors are negated so that they cannot be confused with the 0 and 1 that tell whether a row
    // was produced.
    if (int32_t code = EvaluateSequenceFormula(p, positionKind, &terms[p])) return -code;
    if (p == want && wanted != nullptr) *wanted = terms[p];
    if (layout == nullptr) continue;
    OBCD sum = Read(static_cast<uint32_t>(p - 1));
    // The sum also grows on unwritten steps, so the first one shown for a recursive sequence
    // includes the terms before SqStart.
    if (layout->sigma) {
      BcdAdd(&sum, &terms[p]);
      BcdNormalize(&sum);
      WriteSequenceValue(static_cast<uint32_t>(p - 1), &sum);
    }
    if (written) WriteTermColumns(*layout, row, p, terms[p], sum);
  }
  if (written && layout != nullptr) WriteCell(row, 0, n);
  AdvanceN(1);
  // The working terms move on only after every position has been evaluated. Updating them inside
  // the loop above would let sequence 2 see the new term of sequence 1 in place of the one its
  // formula refers to.
  if (kind != kSeqKindExplicit)
    for (int32_t p = 1; p <= 3; ++p) {
      if ((flags & ComputeBit(p)) == 0) continue;
      if (TwoStart(kind)) {
        // The old subscript-1 term must be saved to subscript 0 before it is overwritten: working
        // terms 1 and 2 with a new term 3 become 2 and 3.
        const OBCD previous = Read(Sub1(p));
        WriteSequenceValue(Sub0(p), &previous);
        WriteSequenceValue(Sub1(p), &terms[p]);
      } else {
        WriteSequenceValue(Sub0(p), &terms[p]);
      }
    }
  return written ? 1 : 0;
}

bool BreakRequested() { return platform::PollCalculationBreak() != 0; }

void DeleteResult() { McsDeleteItem(kSystemFolder, kSequenceResultName); }

// The comparison columns of the display choice (1 Dfrn, 2 Quot, 3 Dfrn and
// its quotient, 4 Sum): 0 or 1 on a Break.
int32_t WriteComparisonColumns(const Layout& layout, int32_t rows, int32_t display) {
  if (display < 1 || display > 4) return 0;
  for (int32_t p = 1; p <= 6; ++p) {
    const int32_t t = GroupColumn(layout, p);
    if (t < 0) continue;
    // The comparison occupies the end of the group. With a sum column and display 3 a group at
    // column 1 has four columns: term in 1, sum in 2, difference in 3, quotient in 4.
    const int32_t e = t + layout.perGroup - 1;
    for (int32_t r = 0; r < rows; ++r) {
      // The first row has no predecessor, so its comparison cells are undefined.
      if (r == 0) {
        WriteCell(r, e, SeqUndefined());
        if (display == 3) WriteCell(r, e - 1, SeqUndefined());
      } else {
        OBCD now, before;
        ReadResultCell(&now, r, t);
        ReadResultCell(&before, r - 1, t);
        OBCD value = now;
        if (display == 1 || display == 3) BcdSubtract(&value, &before);
        else if (display == 2) BcdDivide(&value, &before);
        else BcdAdd(&value, &before);
        if (display != 3) {
          WriteCell(r, e, value);
        } else {
          WriteCell(r, e - 1, value);
          // A quotient needs two differences, so it starts at the third row. Terms 1, 3 and 7 give
          // differences 2 and 4, and the quotient 4 / 2 = 2 at r = 2.
          if (r == 1) {
            WriteCell(r, e, SeqUndefined());
          } else {
            OBCD previous;
            ReadResultCell(&previous, r - 1, e - 1);
            OBCD quotient = value;
            BcdDivide(&quotient, &previous);
            WriteCell(r, e, quotient);
          }
        }
      }
      // A Break here discards the whole table, including the finished term columns.
      if (BreakRequested()) {
        DeleteResult();
        return kSeqBreak;
      }
    }
  }
  return 0;
}

}  // namespace

// Overwrites the item in place when it can; otherwise it deletes the item and stores a new one, so
// a missing item is created on first use.
int32_t WriteSequenceValue(uint32_t id, const OBCD* value) {
  char name[3];
  const char* folder = id <= kRecN ? kWorkFolder : kSystemFolder;
  // The comma expression fills the local buffer before item points to it.
  const char* item = id <= kRecN ? kWorkNames[id] : (TokenName(name, id), name);
  if (McsWriteItemData(folder, item, 0, kSeqItemSize, value->b) == 0) return 0;
  McsDeleteItem(folder, item);
  return McsStoreItem(folder, item, 1, kSeqItemSize, value->b) == 0 ? 0 : kSeqNoMemory;
}

// A read may write: an item that is missing, of another type or too short is replaced by a
// default, 5 for SqEnd and 0 for the others. The value is set even when storing that default
// fails, and the code returned is then that of the write.
int32_t ReadSequenceValue(uint32_t id, OBCD* out) {
  char name[3];
  const char* folder = id <= kRecN ? kWorkFolder : kSystemFolder;
  const char* item = id <= kRecN ? kWorkNames[id] : (TokenName(name, id), name);
  uint8_t type = 0;
  uint32_t size = 0;
  uint8_t* data = nullptr;
  if (McsFindItem(folder, item, &type, nullptr, &data, &size) == 0 && type == 1 && size >= kSeqItemSize) {
    std::memcpy(out->b, data, kSeqItemSize);
    return 0;
  }
  *out = Number(id == kTokenSqEnd ? 5 : 0);
  return WriteSequenceValue(id, out);
}

uint16_t CurrentTableKind() { return GetSequenceEditorPage() == 1 ? static_cast<uint16_t>(kSeqKindExplicit) : CurrentRecursionKind(); }

int32_t SequenceColumnsPerGroup(bool sigma, int32_t display) {
  // Counts the term itself, an optional sum and the comparison: sigma with display 3 gives 1 + 1 +
  // 2 = 4, and neither gives 1. WriteComparisonColumns relies on this count to find its cells.
  return 1 + (sigma ? 1 : 0) + (display == 3 ? 2 : display >= 1 && display <= 4 ? 1 : 0);
}

// Returns the compute bits of the sequences a definition refers to, found by scanning its
// tokenised text. An invalid position or missing definition gives 0.
uint32_t SequenceDependencies(int32_t position) {
  const char* text = nullptr;
  if (position < 1 || position > 6 || !Definition(position, CurrentRecursionKind(), &text, nullptr)) return 0;
  QVString tokens;
  uint32_t error = 0;
  TokeniseToQVString(&tokens, QVString(text), &error);
  uint32_t flags = 0;
  const auto* p = reinterpret_cast<const uint8_t*>(tokens.Text());
  while (*p != 0) {
    // A lead byte directly before the terminator is stepped over alone; taking two bytes there
    // would run past the end of the text.
    if (!CasIsTokenLead(*p) || p[1] == 0) {
      ++p;
      continue;
    }
    const uint16_t token = static_cast<uint16_t>(p[0] << 8 | p[1]);
    p += 2;
    for (int32_t s = 0; s < kSequenceCount; ++s) {
      // Recursive references set bits 0 to 2 and explicit ones bits 3 to 5, matching ComputeBit.
      // Token 0xE43B is 0xE436 + 5, so it sets bit 1 for sequence 2; 0xE456 sets bit 4 for
      // position 5.
      if (token == 0xE436 + 5 * s || token == 0xE437 + 5 * s) flags |= 1u << s;
      if (token == 0xE455 + s) flags |= 8u << s;
    }
  }
  return flags;
}

uint32_t CollectSequenceFlags() {
  uint32_t d[7] = {};
  for (int32_t p = 1; p <= 6; ++p) d[p] = SequenceDependencies(p);
  for (int32_t p = 1; p <= 6; ++p) {
    uint32_t more = d[p];
    for (int32_t q = 1; q <= 6; ++q)
      if ((d[p] & ComputeBit(q)) != 0) more |= d[q];
    d[p] = more;
  }
  const uint16_t kind = CurrentTableKind();
  const int32_t first = kind == kSeqKindExplicit ? 4 : 1;
  uint32_t flags = 0;
  for (int32_t p = first; p < first + 3; ++p) {
    uint8_t selected = 0;
    // A needed sequence gets its compute bit without a show bit. If position 1 is selected and
    // refers only to sequence 2, which refers to nothing, the flags are 64 + 1 + 2 = 67.
    if (Definition(p, kind, nullptr, &selected) && selected != 0) flags |= ShowBit(p) | ComputeBit(p) | d[p];
  }
  return flags;
}

int32_t CheckSequenceRange(uint32_t kind) {
  const OBCD start = Read(kTokenSqStart), end = Read(kTokenSqEnd);
  // Past 10^15 adding 1 no longer moves n: such a range never ends.
  OBCD limit;
  // The limit is built as a million times a million times a thousand, because 10^15 does not fit
  // the 32-bit conversion.
  BcdFromInt32(1000000, &limit);
  OBCD billion = limit;
  BcdMultiply(&limit, &billion);
  const OBCD thousand = Number(1000);
  BcdMultiply(&limit, &thousand);
  // Kinds whose first term has subscript 1 refuse a range that begins at 0.
  const int32_t least = kind == kSeqKindNext1 || kind == kSeqKindTwo1 ? 1 : 0;
  for (const OBCD& v : {start, end}) {
    if (!SeqFinite(v) || BcdGetExponent(&v) >= 998) return kSeqInvalidRange;
    OBCD below = v;
    const OBCD minimum = Number(least);
    BcdSubtract(&below, &minimum);
    if (ObcdIsNegative(below)) return kSeqInvalidRange;
    OBCD over = v;
    BcdSubtract(&over, &limit);
    if (SeqFinite(over) && !ObcdIsNegative(over)) return kSeqInvalidRange;
  }
  OBCD span = end;
  BcdSubtract(&span, &start);
  // Equal ends are valid and describe a single row.
  if (ObcdIsNegative(span)) return kSeqInvalidRange;
  return 0;
}

int32_t MakeRecursionTable() {
  StoreExplicitFunctions();
  shell::BusyBegin();
  const uint16_t kind = CurrentTableKind();
  Layout layout;
  layout.sigma = shell::GetSetupFlag(kSetupSigmaDisplay) == 1;
  const int32_t display = GetSequenceDisplayChoice();
  layout.perGroup = SequenceColumnsPerGroup(layout.sigma, display);
  // The old table goes before the checks, so a refused range does not leave the previous result
  // behind.
  DeleteResult();
  layout.flags = CollectSequenceFlags();
  int32_t rows = 0;
  if (int32_t code = CheckSequenceRange(kind)) return code;
  if (int32_t code = PrepareSequenceTableSize(layout, &rows, true)) return code;
  if (int32_t code = InitRecursionValues(kind)) return code;
  int32_t which[2] = {};
  int32_t done = StartRows(&layout, kind, which);
  // Only written steps advance done. While n is below SqStart the step returns 0, and the same row
  // index is offered again.
  while (done < rows) {
    const int32_t r = RecursionStep(&layout, done, layout.flags, kind, 0, nullptr);
    if (r < 0) {
      DeleteResult();
      return -r;
    }
    done += r;
    if (BreakRequested()) {
      DeleteResult();
      return kSeqBreak;
    }
  }
  return WriteComparisonColumns(layout, rows, display);
}

// Adds the terms of one position over the range, taking every step-th one. It follows the table's
// path without a layout, so no cells are written and the running sums are not advanced.
int32_t SumSequenceTerms(int32_t position, OBCD* sum, int32_t start, int32_t end, uint32_t kind, int32_t step) {
  BcdSetZero(sum);
  if (position < 1 || position > 6 || step < 1) return kSeqInvalidRange;
  StoreExplicitFunctions();
  // A negative start or end means the stored range applies. Other values replace the stored ones
  // and remain after the call.
  if (start >= 0) {
    const OBCD v = Number(start);
    WriteSequenceValue(kTokenSqStart, &v);
  }
  if (end >= 0) {
    const OBCD v = Number(end);
    WriteSequenceValue(kTokenSqEnd, &v);
  }
  shell::BusyBegin();
  Layout layout;
  // The position is included even if it is not selected in the editor. Its show bit also matters:
  // without a shown position the size check would fail.
  layout.flags = CollectSequenceFlags() | ShowBit(position) | ComputeBit(position);
  int32_t rows = 0;
  if (int32_t code = CheckSequenceRange(kind)) return code;
  if (int32_t code = PrepareSequenceTableSize(layout, &rows, false)) return code;
  if (int32_t code = InitRecursionValues(kind)) return code;
  int32_t which[2] = {};
  int32_t done = StartRows(nullptr, kind, which);
  // The start rows' terms, each counted when it falls on a step.
  for (int32_t i = 0; i < done && Recursive(position); ++i) {
    // The index counts rows from the start, so with step 2 the second start row is left out.
    if (i % step != 0) continue;
    const OBCD term = Read(which[i] == 1 ? Sub0(position) : Sub1(position));
    BcdAdd(sum, &term);
  }
  // Every term is computed (a recursion needs them all); every step-th one
  // from the start counts.
  while (done < rows) {
    OBCD term = SeqUndefined();
    const int32_t r = RecursionStep(nullptr, done, layout.flags, kind, position, &term);
    if (r < 0) return -r;
    // done is the row index, not n: a range from 1 with step 3 adds the terms at n = 1, 4 and 7.
    // The test on r keeps out terms before the range.
    if (r > 0 && done % step == 0) BcdAdd(sum, &term);
    done += r;
    if (BreakRequested()) return kSeqBreak;
  }
  BcdNormalize(sum);
  return 0;
}

// The counterpart of WriteCell, with row and column counted from 0.
int32_t ReadResultCell(OBCD* out, int32_t row, int32_t column) {
  return ReadSystemMatrixElement(kSequenceResultName, row + 1, column + 1, out);
}

}  // namespace graphtable
