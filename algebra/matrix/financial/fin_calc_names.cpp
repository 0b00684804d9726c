/*
 * Resolves the names and settings that finCalc accepts against two constant tables, one for kinds
 * with their variables and one for settings. A kind is found by prefix, and its variable only when
 * the kind name matched in full or the kind came as a number. Settings go through a separate path
 * that takes either a keyword or an integer and returns an error code. The tables hold lower-case
 * text and the comparisons are case-sensitive, so kind and variable names must be lower-cased
 * before the lookup.
 */
#include "algebra/matrix/financial/fin_calc_names.h"

#include <cstring>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/expressions/expression_sign.h"

namespace {

struct KindNames {
  const char* kind;
  // Names a row does not fill are null, and that null ends the scans. The longest row, "bev", has
  // seven names; a row of eight would have no null, which is why the scans also stop at 8.
  const char* vars[8];
};

// Kinds 0 to 13 with their variables in order ("ir" and "i%" both name
// variable 1 of kind 1).
constexpr KindNames kKinds[14] = {
    {"si", {"si", "sfv"}},
    {"ci", {"n", "ir", "pv", "pmt", "fv", "fi"}},
    {"cf", {"npv", "irr", "pbp", "nfv"}},
    {"am", {"bal", "int", "prn", "sint", "sprn"}},
    {"ic", {"eff", "apr"}},
    {"cs", {"cst", "sl", "mgn"}},
    {"dc", {"d", "d2", "d1"}},
    {"dp", {"sl", "fp", "syd", "db"}},
    {"bc", {"prc", "yld"}},
    {"bev", {"prc", "vcu", "fc", "prf", "qbe", "sbe", "r%"}},
    {"mos", {"sal", "sbe", "mos"}},
    {"dol", {"sal", "vc", "fc", "dol"}},
    {"dfl", {"eit", "itr", "dfl"}},
    {"dcl", {"sal", "vc", "fc", "itr", "dcl"}},
};

struct Keyword {
  const char* word;
  int32_t value;
};

struct SettingRule {
  int32_t lo, hi;
  Keyword words[3];
};

// Indexed directly by CasFinSetting, so the rows must stay in the order of that enum.
constexpr SettingRule kSettings[] = {
    {0, 1, {{"360", 0}, {"365", 1}, {nullptr, 0}}},              // day base
    {0, 1, {{"begin", 0}, {"end", 1}, {nullptr, 0}}},             // payment
    {0, 2, {{"ci", 0}, {"si", 1}, {"off", 2}}},                   // odd period
    {0, 1, {{"annual", 0}, {"semi", 1}, {nullptr, 0}}},           // compounding
    {0, 2, {{"term", 0}, {"date", 1}, {nullptr, 0}}},             // bond interval
    {0, 1, {{"ratio", 0}, {"profit", 1}, {nullptr, 0}}},          // profit mode
    {0, 1, {{"sales", 0}, {"quantity", 1}, {nullptr, 0}}},        // break-even mode
};

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

}  // namespace

void CasFinLowerCase(CasNode* string) {
  if (string == nullptr || string->opcode != kOpString) return;
  for (char* p = CasStringText(string); p != nullptr && *p != 0; ++p) {
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  }
}

int CasFinVariableCount(int kind) {
  // Kinds 15 and 16 have variables but no names in kKinds, so their counts are fixed here.
  if (kind < 0 || kind > 13) return kind == 15 ? 1 : kind == 16 ? 4 : 0;
  int count = 0;
  while (count < 8 && kKinds[kind].vars[count] != nullptr) ++count;
  return count;
}

void CasFinLookupNames(const char* kindName, const char* varName, int* kind, int* var) {
  bool exact = false;
  if (*kind == -1 && kindName != nullptr) {
    // Three-letter kinds first: "dcl" is kind 13, not kind 6 ("dc").
    for (int k = 13; k >= 0 && *kind == -1; --k) {
      // A prefix is enough to select a kind: "dcx" fails against "dcl" and then matches "dc",
      // giving kind 6 with exact left false, so no variable is resolved.
      if (StartsWith(kindName, kKinds[k].kind)) {
        *kind = k;
        exact = std::strlen(kindName) == std::strlen(kKinds[k].kind);
      }
    }
  } else {
    // A kind that was already known has no spelling to check, so its variable name may be looked
    // up.
    exact = true;
  }
  if (*var != -1 || varName == nullptr || *kind < 0 || *kind > 13 || !exact) return;
  const KindNames& names = kKinds[*kind];
  for (int v = 0; v < 8 && names.vars[v] != nullptr; ++v) {
    if (std::strcmp(varName, names.vars[v]) == 0) {
      *var = v;
      return;
    }
  }
  // The second spelling stays out of kKinds because an extra entry there would raise the count of
  // kind 1 from 6 to 7 and shift the later variables.
  if (*kind == 1 && std::strcmp(varName, "i%") == 0) *var = 1;
}

uint16_t CasFinParseSetting(CasFinSetting setting, CasNode* element, int32_t* value) {
  const SettingRule& rule = kSettings[setting];
  if (element->opcode == kOpString) {
    // This changes the text of the caller's node. The day base keywords are digits, so they need
    // no case folding.
    if (setting != kCasFinDayBase) CasFinLowerCase(element);
    const char* text = CasStringText(element) != nullptr ? CasStringText(element) : "";
    for (const Keyword& k : rule.words) {
      // Unlike kind names, a keyword must match in full: "semi" gives 1 for the compounding, while
      // "semiannual" ends in error 16.
      if (k.word != nullptr && std::strcmp(text, k.word) == 0) {
        *value = k.value;
        return 0;
      }
    }
    return 16;
  }
  if (element->opcode != kOpInteger) return 43;
  const int16_t v = CasNodeToInt16Domain(element);
  if (v < rule.lo || v > rule.hi) return 16;
  *value = v;
  return 0;
}
