/*
 * Turns one `seq` line into a call on the sequence definitions, the setup flags or the recursion
 * table and prints what comes back. Formulas pass through SeqCalc on the way in and SeqShown on
 * the way out, so bytes outside ASCII can be typed and read as escapes. Definitions and settings
 * are stored by lines of their own, so they come before the lines that build a table from them. A
 * line matching no branch sets *problem to the list of operations.
 */
#include "tools/qvprobe/graph_sequence_ops.h"

#include <cstdio>
#include <cstdlib>

#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/sequence/recursion_table.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "apps/graphtable/sequence/sequence_references.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/setup_flags.h"
#include "tools/qvprobe/probe_text.h"

namespace {

using namespace graphtable;

// Writes *out even when the test fails, so its value counts only after a true result. Both bounds
// are included, and trailing characters or an empty word fail.
bool Whole(const std::string& word, long min, long max, long* out) {
  char* end = nullptr;
  *out = std::strtol(word.c_str(), &end, 10);
  return !word.empty() && *end == 0 && *out >= min && *out <= max;
}

std::string SeqCalc(const std::string& utf8) { return ProbeUnescape(CalcTextFromUtf8(utf8)); }

std::string SeqShown(const std::string& text) {
  std::string out;
  // Read as unsigned char, since a signed char would never reach 0x80. Byte 0xE5 comes out as the
  // four characters \xE5.
  for (unsigned char c : text) {
    char hex[8];
    if (c >= 0x80) {
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The rest of the line after the first count words.
std::string After(const std::string& line, size_t count) {
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) {
    at = line.find_first_not_of(' ', at);
    at = line.find(' ', at);
    if (at == std::string::npos) return {};
  }
  // Blanks before the text are dropped but those inside it stay: `seq def 1 3136 n + 1` with count
  // 4 gives `n + 1`. If only blanks follow, the line's size is the start, because substr would
  // throw on npos.
  return line.substr(line.find_first_not_of(' ', at) == std::string::npos ? line.size() : line.find_first_not_of(' ', at));
}

std::string Cell(const OBCD& x) {
  if (BcdClassify(&x) == 5) return "undef";
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

void PrintTable(int32_t code) {
  uint16_t rows = 0, columns = 0;
  if (code != 0 ||
      McsGetMatrixSize("system", kSequenceResultName, nullptr, nullptr, nullptr, &rows, &columns) != 0) {
    std::printf("code=%d\n", code);
    return;
  }
  std::printf("code=0 rows=%u columns=%u\n", rows, columns);
  for (int32_t r = 0; r < rows; ++r) {
    std::string line = "row " + std::to_string(r + 1) + " ";
    for (int32_t c = 0; c < columns; ++c) {
      OBCD v;
      // ReadResultCell is given indices from 0 while the printed label counts from 1, so r = 0 is
      // shown as `row 1`.
      ReadResultCell(&v, r, c);
      line += (c > 0 ? "|" : "") + Cell(v);
    }
    std::printf("%s\n", line.c_str());
  }
}

bool StoreRange(const std::string& startText, const std::string& endText) {
  OBCD v[2];
  // Both texts are parsed before anything is written, so a bad end leaves the stored start alone.
  // False means an unreadable number; a failed write is printed as a code and still returns true.
  if (!BcdFromText(startText, &v[0]) || !BcdFromText(endText, &v[1])) return false;
  int32_t code = WriteSequenceValue(kTokenSqStart, &v[0]);
  if (code == 0) code = WriteSequenceValue(kTokenSqEnd, &v[1]);
  std::printf("code=%d\n", code);
  return true;
}

}  // namespace

// Leaves *problem untouched on success, so the caller passes it in empty. The result is true for
// every line whose first word is `seq`, good or bad.
bool RunSequenceLine(const std::vector<std::string>& w, const std::string& line, std::string* problem) {
  if (w.empty() || w[0] != "seq") return false;
  const std::string op = w.size() > 1 ? w[1] : "";
  long a = 0, b = 0, c = 0, d = 0;
  if (op == "def" && w.size() >= 4 && Whole(w[2], 1, 3, &a) && Whole(w[3], 3136, 3140, &b)) {
    // The formula comes from the raw line so that its spaces are kept; with no text after the
    // kind, an empty formula is passed on.
    std::printf("code=%d\n", StoreSequenceFormula(a, b, SeqCalc(After(line, 4)).c_str()));
  } else if (op == "start" && w.size() == 5 && Whole(w[2], 1, 3, &a) && Whole(w[3], 1, 3, &b)) {
    OBCD v;
    if (!BcdFromText(w[4], &v)) *problem = "'" + w[4] + "' is not a number";
    else std::printf("code=%d\n", StoreSequenceStartValue(a, b, v));
  } else if (op == "select" && w.size() == 5 && Whole(w[2], 1, 3, &a) && Whole(w[3], 3136, 3140, &b) &&
             Whole(w[4], 0, 1, &c)) {
    SetSequenceSelected(a, b, static_cast<uint8_t>(c));
    std::printf("code=0\n");
  } else if (op == "kind" && w.size() == 3 && Whole(w[2], 0, 3, &a)) {
    shell::SetSetupFlag(kSetupSequenceKind, static_cast<uint8_t>(a));
    std::printf("code=0\n");
  } else if (op == "page" && w.size() == 3 && Whole(w[2], 0, 1, &a)) {
    SetSequenceEditorPage(a);
    std::printf("code=0\n");
  } else if (op == "sigma" && w.size() == 3 && Whole(w[2], 0, 1, &a)) {
    shell::SetSetupFlag(kSetupSigmaDisplay, static_cast<uint8_t>(a));
    std::printf("code=0\n");
  } else if (op == "display" && w.size() == 3 && Whole(w[2], 0, 4, &a)) {
    SetSequenceDisplayChoice(a);
    std::printf("code=0\n");
  } else if (op == "range" && w.size() == 4) {
    if (!StoreRange(w[2], w[3])) *problem = "seq range takes two numbers";
  } else if (op == "delete" && w.size() == 5 && Whole(w[2], 1, 3, &a) && Whole(w[3], 3136, 3140, &b) &&
             Whole(w[4], 0, 1, &c)) {
    DeleteSequenceFormula(a, b, c != 0);
    std::printf("code=0\n");
  } else if (op == "find" && w.size() == 4 && Whole(w[2], 1, 3, &a) && Whole(w[3], 0, 65535, &b)) {
    const char* text = nullptr;
    uint8_t selected = 0;
    const bool found = FindSequenceFormula(a, &text, &selected, b);
    std::printf("found=%d selected=%u text=%s\n", found ? 1 : 0, selected, SeqShown(found ? text : "").c_str());
  } else if (op == "name" && w.size() == 5 && Whole(w[2], 0, 65535, &a) && Whole(w[3], 0, 9, &b) &&
             Whole(w[4], 0, 9, &c)) {
    char name[kSequenceNameSize];
    SequenceItemName(name, a, b, c);
    // The second byte is read only if the first is not 0: after an empty name it lies beyond the
    // terminator and may be unset.
    std::printf("name=%02X%02X label=%s\n", static_cast<unsigned char>(name[0]),
                name[0] != 0 ? static_cast<unsigned char>(name[1]) : 0u, SeqShown(SequenceLabelText(a, b, c)).c_str());
  } else if (op == "tableform" && w.size() >= 3) {
    std::printf("text=%s\n", SeqShown(SequenceFormulaForTable(SeqCalc(After(line, 2)).c_str())).c_str());
  } else if (op == "separate" && w.size() >= 3) {
    std::printf("text=%s\n", SeqShown(SeparateNFromParenthesis(SeqCalc(After(line, 2)).c_str())).c_str());
  } else if (op == "expand" && w.size() >= 3) {
    std::printf("text=%s\n", SeqShown(ExpandSequenceReferences(SeqCalc(After(line, 2)))).c_str());
  } else if (op == "table" && w.size() == 2) {
    PrintTable(MakeRecursionTable());
  } else if (op == "sum" && w.size() == 6 && Whole(w[2], 1, 6, &a) && Whole(w[3], -1, 1L << 30, &b) &&
             Whole(w[4], -1, 1L << 30, &c) && Whole(w[5], -10, 1L << 30, &d)) {
    OBCD sum;
    // Numbers 4 to 6 use the explicit kind whatever the current one is, 1 to 3 follow the current
    // one: `seq sum 5 ...` passes kSeqKindExplicit, `seq sum 2 ...` the result of
    // CurrentTableKind().
    const uint32_t kind = a >= 4 ? static_cast<uint32_t>(kSeqKindExplicit) : CurrentTableKind();
    const int32_t code = SumSequenceTerms(a, &sum, b, c, kind, d);
    if (code != 0) std::printf("code=%d\n", code);
    else std::printf("code=0 value=%s\n", Cell(sum).c_str());
  } else {
    *problem = "seq takes def, start, select, kind, page, range, sigma, display, delete, find, name, tableform, "
               "separate, expand, table or sum";
  }
  return true;
}
