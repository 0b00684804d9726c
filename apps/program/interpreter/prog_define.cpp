/*
 * Turns a definition of the form name(parameters)=body into a function item in main memory. The
 * command handler parses the text at the program position, copies the parts it needs and passes
 * them on with zero attribute words. A second entry point takes parts that are already split and
 * skips the body check. Both meet in one store routine, which validates first, sets an existing
 * item aside, writes the new one and restores the old one on failure. A replaceable hook, shared
 * through a file-level pointer, can refuse a graph function. A result of 0 means success.
 */
#include "apps/program/interpreter/prog_define.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "algebra/core/entries/stored_results.h"
#include "algebra/core/entries/variable_names.h"
#include "algebra/core/input/keyword_table.h"
#include "apps/program/interpreter/prog_app_hooks.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/commands/prog_graph_services.h"
#include "apps/program/interpreter/commands/prog_io_tables.h"
#include "apps/program/items/program_items.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"

namespace prog {
namespace {

constexpr uint32_t kMaxCallName = 17;
constexpr uint32_t kMaxParameters = 99;
constexpr uint32_t kFunctionKind = 4;
constexpr uint32_t kFunctionHeader = 20;

// The default hook returns 0 and leaves the attribute words alone, so the store can call the
// pointer without a null test.
uint16_t NoBookkeeping(uint32_t, uint32_t, uint8_t*, bool) { return 0; }
GraphFunctionBookkeepingFn g_bookkeeping = NoBookkeeping;

// Callers compare the mapped result with 0, so a successful storage call has to map to 0.
uint16_t Mapped(int32_t code) { return static_cast<uint16_t>(McsErrorToCalcError(code)); }

bool IsBlankByte(char c) { return c == 0x20; }

// One parameter with its keyword tokens spelled out.
std::string SpelledOut(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.c_str() + i);
    const uint32_t n = CharLength(p);
    char keyword[64] = {};
    // The table is asked only about two-byte characters; one that is no token or yields no name is
    // copied unchanged.
    if (n == 2 && TokenClass(TokenFromBytes(text.c_str() + i)) != kTokenClassNone &&
        KeywordName(TokenFromBytes(text.c_str() + i), keyword)) {
      out += keyword;
    } else {
      out.append(text, i, n);
    }
    i += n;
  }
  return out;
}

// The graph-function name's number and graph type; false for another name.
// expected receives the parameter text the kernel gives for the name.
bool GraphFunctionName(const char* name, uint32_t* number, uint32_t* type, const char** expected) {
  const size_t length = std::strlen(name);
  if (length > 5 || !SpecialVarName(name, static_cast<uint16_t>(length), expected)) return false;
  // The trailing digits are split off: for "y12" the count falls from 3 to 1, giving prefix "y"
  // and number 12. A name without digits gets number 0.
  size_t digits = length;
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  const std::string prefix(name, digits);
  *number = static_cast<uint32_t>(std::strtoul(name + digits, nullptr, 10));
  *type = 0xFFFFFFFFu;
  GraphFunctionTypeOf(prefix.c_str(), type);
  return true;
}

// The body checked as the function's expression: 1 (Break) and 2 (syntax)
// end the store, a value that refers to the function itself gives 75.
uint16_t CheckBody(const char* name, const char* body, uint32_t bodyLength) {
  NumberPair pair{};
  std::vector<uint8_t> image(kLineResultLimit, 0);
  uint8_t type = 0;
  const uint16_t code = EvaluateText(reinterpret_cast<const uint8_t*>(body), bodyLength, &pair, image.data(),
                                     kLineResultLimit, &type, 0, kLineResultLimit);
  // Other evaluation errors do not stop the store; they skip the image test below and end in 0.
  if (code == 1 || code == 2) return code;
  // A real or complex result arrives in the number pair, so there is no image to search for the
  // name.
  if (code == 0 && type != kTypeReal && type != kTypeComplex && CasImageContainsVariable(image.data(), name) == 1)
    return 75;
  return 0;
}

// The item as the data model lays it out: source length 0, token length,
// kind 4, the attribute words, parameters, NUL, body, NUL, padding.
std::vector<uint8_t> FunctionItemBytes(const std::string& params, const char* body, uint32_t bodyLength,
                                       const uint8_t attributes[8]) {
  // The 2 counts the two NULs. With "x" and a 3-byte body, tokens is 6 and the item takes (20 + 6
  // + 3) & ~3 = 28 bytes.
  const uint32_t tokens = static_cast<uint32_t>(params.size()) + bodyLength + 2;
  std::vector<uint8_t> data((kFunctionHeader + tokens + 3) & ~3u, 0);
  const uint32_t header[3] = {0, tokens, kFunctionKind};
  std::memcpy(data.data(), header, sizeof header);
  if (attributes != nullptr) std::memcpy(data.data() + 12, attributes, 8);
  std::memcpy(data.data() + kFunctionHeader, params.data(), params.size());
  // The skipped byte is the NUL after the parameters, already zero from the vector's fill, as are
  // the final NUL and the padding.
  std::memcpy(data.data() + kFunctionHeader + params.size() + 1, body, bodyLength);
  return data;
}

}  // namespace

// A null hook puts the default back, so the pointer is never null.
void SetGraphFunctionBookkeeping(GraphFunctionBookkeepingFn hook) {
  g_bookkeeping = hook != nullptr ? hook : NoBookkeeping;
}

// Fills the record from the text up to the closing parenthesis; after is set only on success.
uint16_t ParseFunctionHeader(const uint8_t* p, ProgFunctionRecord* record, const uint8_t** after) {
  *record = ProgFunctionRecord{};
  while (*p == 0x20) ++p;
  const uint8_t* open = p;
  // The bound is inclusive so that a name of exactly 17 bytes can still reach its parenthesis; an
  // empty or longer name gives 38.
  while (static_cast<uint32_t>(open - p) <= kMaxCallName && *open != '(' &&
         ClassifyTerminator(open, kScanStatement) == kTermNone)
    open += CharLength(open);
  if (*open != '(' || open == p || static_cast<uint32_t>(open - p) > kMaxCallName) return 38;
  VarRef ref{};
  if (uint16_t code = ParseVarRef(p, static_cast<uint32_t>(open - p), &ref, kRefStore, false)) return code;
  // Kind 0 is a plain variable; system variables, elements and protected names cannot be defined
  // here.
  if (ref.kind != 0) return 35;
  std::memcpy(record->folder, ref.folder, 9);
  std::memcpy(record->name, ref.name, 9);
  uint32_t number = 0, graphType = 0;
  const char* expected = nullptr;
  if (record->folder[0] == 0 && GraphFunctionName(record->name, &number, &graphType, &expected)) {
    // The graph functions live in "system", where the graph applications
    // and the kernel look for them.
    std::memcpy(record->folder, kGraphFolder, std::strlen(kGraphFolder) + 1);
  } else if (record->folder[0] == 0) {
    if (int32_t code = McsResolveFolderForWrite(record->folder, record->name)) return Mapped(code);
  }
  const uint8_t* close = open + 1;
  while (*close != ')') {
    if (ClassifyTerminator(close, kScanStatement) != kTermNone) return 8;
    close += CharLength(close);
  }
  const uint32_t length = static_cast<uint32_t>(close - open - 1);
  // The length must stay below the array size, so the cleared record keeps a zero byte after the
  // text.
  if (length >= sizeof record->params) return 8;
  std::memcpy(record->params, open + 1, length);
  record->paramLength = length;
  *after = close + 1;
  return 0;
}

// Splits at commas, trims blanks and rebuilds the list without them: " a , b" becomes "a,b". On an
// error out may hold the names accepted so far.
uint16_t NormaliseParameterList(const char* text, uint32_t length, std::string* out) {
  out->clear();
  std::vector<std::string> names(1);
  for (uint32_t i = 0; i < length;) {
    // Stepping by whole characters keeps the second byte of a two-byte character from being taken
    // for a comma.
    const uint32_t n = CharLength(reinterpret_cast<const uint8_t*>(text + i));
    if (n == 1 && text[i] == ',') {
      names.emplace_back();
    } else {
      names.back().append(text + i, n);
    }
    i += n;
  }
  // Needed because names already holds one empty entry, which would otherwise be checked as a
  // parameter.
  if (length == 0) return 0;
  if (names.size() >= kMaxParameters) return 45;
  for (std::string& name : names) {
    // For a blank name the search gives npos, and the erase then empties it.
    name.erase(0, name.find_first_not_of(' '));
    while (!name.empty() && IsBlankByte(name.back())) name.pop_back();
    // A keyword is one two-byte token; two one-byte letters ("ab") are a name.
    const bool keyword = name.size() == 2 && CharLength(reinterpret_cast<const uint8_t*>(name.c_str())) == 2 &&
                         TokenClass(TokenFromBytes(name.c_str())) != kTokenClassNone;
    const std::string spelled = SpelledOut(name);
    if (keyword) return 35;
    uint8_t single = 0;
    if (int32_t code = CheckNewVarName(spelled.c_str(), &single)) return static_cast<uint16_t>(code);
    if (!out->empty()) *out += ',';
    *out += spelled;
  }
  return 0;
}

uint16_t StoreFunctionItem(const char* folder, const char* name, const char* params, const char* body,
                           uint32_t paramLength, uint32_t bodyLength, const uint8_t attributes[8],
                           bool fromTokeniser) {
  std::string list;
  if (uint16_t code = NormaliseParameterList(params, paramLength, &list)) {
    // The tokeniser may pass a keyword as a parameter; its list is then stored as given, replacing
    // the partly built one.
    if (code != 35 || !fromTokeniser) return code;
    list.assign(params, paramLength);
  }
  // The hook gets a writable copy, so the caller's attribute bytes stay unchanged.
  uint8_t words[8] = {};
  if (attributes != nullptr) std::memcpy(words, attributes, 8);
  uint32_t number = 0, graphType = 0;
  const char* expected = nullptr;
  if (GraphFunctionName(name, &number, &graphType, &expected)) {
    // The comparison follows normalisation, so blanks around a parameter do not matter, but
    // another name or count gives 8.
    if (expected == nullptr || list != expected) return 8;
    if (uint16_t code = g_bookkeeping(number, graphType, words, fromTokeniser)) return code;
    MarkGraphChanged();
  }
  // An item of that name is kept aside until the new one is written, so
  // that a failure leaves it as it was.
  uint8_t oldType = 0;
  int32_t found = McsFindItem(folder, name, &oldType, nullptr, nullptr, nullptr);
  bool backup = false;
  if (found == 0) {
    // A leftover under the work name is cleared first; the result is ignored because there may be
    // none.
    McsDeleteItem(kWorkFolder, kArgumentList);
    if (int32_t code = McsCopyItem(folder, name, kWorkFolder, kArgumentList)) return Mapped(code);
    backup = true;
    // The old item is removed before the body is evaluated, so its definition is not there to be
    // used in the check.
    if (int32_t code = McsDeleteItem(folder, name)) {
      McsDeleteItem(kWorkFolder, kArgumentList);
      return Mapped(code);
    }
  } else if (found != kMcsItemNotFound) {
    return Mapped(found);
  }
  uint16_t code = fromTokeniser ? 0 : CheckBody(name, body, bodyLength);
  if (code == 0) {
    const std::vector<uint8_t> data = FunctionItemBytes(list, body, bodyLength, words);
    code = Mapped(McsStoreItem(folder, name, kFuncItemType, static_cast<uint32_t>(data.size()), data.data()));
    if (code != 0) McsDeleteItem(folder, name);
  }
  if (backup) {
    // When redefining f fails with 75, the old f is copied back and 75 is still returned.
    if (code != 0) McsCopyItem(kWorkFolder, kArgumentList, folder, name);
    McsDeleteItem(kWorkFolder, kArgumentList);
  }
  return code;
}

uint16_t DefineFunction(const char* folder, const char* name, const char* params, const char* body,
                        uint32_t paramLength, uint32_t bodyLength) {
  const uint8_t zero[8] = {};
  return StoreFunctionItem(folder, name, params, body, paramLength, bodyLength, zero, false);
}

int32_t StoreFunctionForKernel(const char* folder, const char* name, const char* params, const char* tokens,
                               uint32_t paramsLength, uint32_t tokensLength, const uint8_t attributes[8], uint8_t) {
  return StoreFunctionItem(folder, name, params, tokens, paramsLength, tokensLength, attributes, true);
}

uint16_t ProgDefineCommand(ProgPosition* pos, uint16_t) {
  // Set before parsing, so the flag is raised even when the definition is rejected.
  VariablesChangedFlag() = true;
  const uint8_t* start = PosGet(pos);
  if (start == nullptr) return kErrDamaged;
  ProgFunctionRecord record{};
  const uint8_t* after = nullptr;
  if (uint16_t code = ParseFunctionHeader(start, &record, &after)) return code;
  while (*after == 0x20) ++after;
  if (*after != '=') return 2;
  const uint8_t* body = after + 1;
  uint32_t bodyLength = 0;
  ScanToTerminator(body, kScanArgument, &bodyLength);
  // The body is copied: the store moves main memory.
  const std::string bodyText(reinterpret_cast<const char*>(body), bodyLength);
  const std::string params(record.params, record.paramLength);
  // Worked out before the store, while the pointers are still valid. For "f(x)=x+1" in one-byte
  // characters, the body starts at 5 and has 3 bytes, so 8 are consumed.
  const uint32_t consumed = static_cast<uint32_t>(body + bodyLength - start);
  if (uint16_t code = DefineFunction(record.folder, record.name, params.c_str(), bodyText.c_str(),
                                     record.paramLength, bodyLength))
    return code;
  // The position moves only after a successful store; on an error it stays at the start of the
  // definition.
  PosAdvance(pos, consumed);
  return 0;
}

}  // namespace prog
