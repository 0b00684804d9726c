/*
 * Stores, finds and rewrites the sequence definitions, their selected flags and their start values
 * in folder "system". Callers name an entry by sequence (1 to 3 for a to c), kind and slot;
 * SequenceItemName turns these into the item's name, and the load and store functions go through
 * it. Slot 0 is the definition, slots 1 to 3 are start values. Flags live apart from the formulas,
 * in the list "Sequence", so deleting a formula leaves its flag alone. The text functions bring
 * formulas into the form the recursion table evaluates, and the last part connects these functions
 * to programs, the data reset and the graph window.
 */
#include "apps/graphtable/sequence/sequence_definitions.h"

#include <cstring>

#include "algebra/core/input/tokeniser.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "framework/sequence_records_hook.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/settings_records.h"
#include "storage/objects/calc_chars.h"
#include "system/application_data.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

constexpr const char* kFolder = "system";
constexpr const char* kRecord = "Sequence";
constexpr uint32_t kRecordCount = 5;
constexpr uint32_t kElementSize = 4;
constexpr uint8_t kDefinitionType = 5;
constexpr uint8_t kNumberType = 1;
constexpr uint32_t kSeqNumberBytes = 12;

// The calculator's subscript characters (second bytes after 0xEC).
constexpr char kSubN[] = "\xec\xfe";
constexpr char kSubPlus[] = "\xec\xfa";
constexpr char kSub[3][3] = {"\xec\xf0", "\xec\xf1", "\xec\xf2"};
constexpr char kTimesDot[] = "\xee\x92";

bool ValidSequence(int32_t sequence) { return sequence >= 1 && sequence <= kSequenceCount; }

// The byte of the record element that holds the kind's selected flag.
int32_t SelectedByte(uint32_t kind) {
  // Both variants of a recursion kind share one flag, as they share one definition item. An
  // unknown kind gives −1, which callers must test before using it as an index.
  if (kind == kSeqKindNext0 || kind == kSeqKindNext1) return 1;
  if (kind == kSeqKindTwo0 || kind == kSeqKindTwo1) return 2;
  return kind == kSeqKindExplicit ? 3 : -1;
}

void TokenName(char name[kSequenceNameSize], uint16_t token) {
  // Item names are two-byte tokens, high byte first: 0xE437 becomes the bytes E4 37 and a NUL.
  name[0] = static_cast<char>(token >> 8);
  name[1] = static_cast<char>(token & 0xFF);
  name[2] = 0;
}

// The record element of a sequence, zeros when it is missing.
void ReadElement(int32_t sequence, uint8_t element[kElementSize]) {
  // Cleared before the read and again after a failed one, so a partly filled element cannot pass
  // as flags.
  std::memset(element, 0, kElementSize);
  uint8_t type = 0;
  if (McsReadListElement(kFolder, kRecord, kElementSize, static_cast<uint32_t>(sequence), &type, element) != 0)
    std::memset(element, 0, kElementSize);
}

// The word of the table form that replaces a sequence name, or empty.
std::string TableWord(const std::string& word) {
  // A sequence name is one letter and the two-byte subscript n, so anything shorter than three
  // bytes cannot be one. The size test must come first, since the later tests read into the word.
  if (word.size() < 3 || (word[0] != 'a' && word[0] != 'b' && word[0] != 'c') || word.compare(1, 2, kSubN) != 0)
    return {};
  const std::string letter = word.substr(0, 1), rest = word.substr(3);
  if (rest.empty()) return letter + kSubN + kSub[0];
  if (rest == std::string(kSubPlus) + kSub[1]) return letter + kSubN + kSub[1];
  if (rest == std::string(kSubPlus) + kSub[2]) return letter + kSubN + kSub[2];
  // The explicit sequence is the one form that takes an argument: its replacement is evaluated at
  // nSeq, while the recursive forms become plain names of working terms.
  if (rest == "E") return letter + kSubN + "E" + kSub[0] + "(nSeq)";
  return {};
}

// Walks text in words: each maximal run of word characters goes through
// word(run, following character), each delimiter is copied.
template <typename WordFn>
std::string RewriteWords(const char* text, WordFn word) {
  // Steps by whole characters, so the second byte of a two-byte character is never tested as a
  // delimiter of its own. The callback also gets the byte after the word, which is 0 at the end of
  // the text.
  std::string out;
  const char* p = text;
  while (*p != 0) {
    if (IsWordDelimiter(p)) {
      const int size = PegCharSize(p);
      out.append(p, static_cast<size_t>(size));
      p += size;
      continue;
    }
    const char* start = p;
    while (*p != 0 && !IsWordDelimiter(p)) p += PegCharSize(p);
    out += word(std::string(start, p), *p);
  }
  return out;
}

// Gives the text the spelling the detokeniser produces, so different ways of typing a formula end
// up alike. A tokeniser error yields an empty string; a caller that needs the error code has to
// tokenise by itself, as StoreSequenceFormula does.
std::string CanonicalText(const char* text) {
  QVString tokens, display;
  uint32_t error = 0;
  TokeniseToQVString(&tokens, QVString(text), &error);
  if (error != 0) return {};
  DetokeniseToQVString(&display, reinterpret_cast<const uint8_t*>(tokens.Text()));
  return display.Text();
}

}  // namespace

bool IsSequenceKind(uint32_t kind) { return kind >= kSeqKindNext0 && kind <= kSeqKindExplicit; }

uint16_t CurrentRecursionKind() {
  const uint8_t value = shell::GetSetupFlag(kSetupSequenceKind);
  // Setup values 0 to 3 are offsets from the first kind; a larger value falls back to the first
  // kind.
  return static_cast<uint16_t>(kSeqKindNext0 + (value <= 3 ? value : 0));
}

bool SequenceItemName(char name[kSequenceNameSize], uint32_t kind, int32_t sequence, int32_t slot) {
  name[0] = 0;
  if (!ValidSequence(sequence) || slot < 0 || slot > 3) return false;
  const int32_t step = sequence - 1;
  // Start values are shared by all kinds, so kind is not looked at here. Sequence 2, slot 3 is
  // token kTokenStartValue + 3 + 2.
  if (slot != 0) {
    TokenName(name, static_cast<uint16_t>(kTokenStartValue + 3 * step + slot - 1));
    return true;
  }
  // The definitions of one sequence lie five tokens from the next: for sequence 2 the first
  // recursion kind gives 0xE437 + 5 = 0xE43C. The explicit ones are consecutive, so sequence 2 is
  // 0xE456.
  if (kind == kSeqKindNext0 || kind == kSeqKindNext1) TokenName(name, static_cast<uint16_t>(0xE437 + 5 * step));
  else if (kind == kSeqKindTwo0 || kind == kSeqKindTwo1) TokenName(name, static_cast<uint16_t>(0xE438 + 5 * step));
  else if (kind == kSeqKindExplicit) TokenName(name, static_cast<uint16_t>(0xE455 + step));
  else return false;
  return true;
}

std::string SequenceLabelText(uint32_t kind, int32_t sequence, int32_t slot) {
  if (!ValidSequence(sequence) || slot < 0 || slot > 3) return {};
  const std::string letter(1, static_cast<char>('a' + sequence - 1));
  if (slot != 0) return letter + kSub[slot - 1];
  if (kind == kSeqKindNext0 || kind == kSeqKindNext1) return letter + kSubN + kSubPlus + kSub[1];
  if (kind == kSeqKindTwo0 || kind == kSeqKindTwo1) return letter + kSubN + kSubPlus + kSub[2];
  if (kind == kSeqKindExplicit) return letter + kSubN + "E";
  return {};
}

// Returns true for a stored definition even when it is not selected; the flag comes back
// separately. The text is not a copy but points at the item's data, so it should be used before
// the item is changed or deleted. Both outputs are reset first and are therefore defined on
// failure.
bool FindSequenceFormula(int32_t sequence, const char** text, uint8_t* selected, uint32_t kind) {
  if (text != nullptr) *text = nullptr;
  if (selected != nullptr) *selected = 0;
  char name[kSequenceNameSize];
  if (!SequenceItemName(name, kind, sequence, 0)) return false;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(kFolder, name, nullptr, nullptr, &data, &size) != 0 || data == nullptr) return false;
  // A text without its NUL (a damaged state file) is no definition.
  if (std::memchr(data, 0, size) == nullptr) return false;
  if (text != nullptr) *text = reinterpret_cast<const char*>(data);
  if (selected != nullptr) *selected = SequenceSelected(sequence, kind);
  return true;
}

void DeleteSequenceFormula(int32_t sequence, uint32_t kind, bool zeroStartValues) {
  char name[kSequenceNameSize];
  if (SequenceItemName(name, kind, sequence, 0)) McsDeleteItem(kFolder, name);
  if (!zeroStartValues) return;
  for (int32_t slot = 1; slot <= 3; ++slot) {
    if (!SequenceItemName(name, kind, sequence, slot)) continue;
    // Start values that do not exist are skipped; zeroing overwrites existing ones and creates
    // none.
    if (McsFindItem(kFolder, name, nullptr, nullptr, nullptr, nullptr) != 0) continue;
    OBCD zero;
    BcdSetZero(&zero);
    McsWriteItemData(kFolder, name, 0, kSeqNumberBytes, zero.b);
  }
}

// An empty text deletes the definition and keeps the start values. A text that does not tokenise
// returns the tokeniser's code and leaves the stored definition untouched, because the check comes
// before the store.
int32_t StoreSequenceFormula(int32_t sequence, uint32_t kind, const char* text) {
  char name[kSequenceNameSize];
  if (!SequenceItemName(name, kind, sequence, 0)) return 4;
  if (text == nullptr || *text == 0) {
    DeleteSequenceFormula(sequence, kind, false);
    return 0;
  }
  QVString tokens;
  uint32_t error = 0;
  TokeniseToQVString(&tokens, QVString(text), &error);
  if (error != 0) return static_cast<int32_t>(error);
  const std::string canonical = CanonicalText(text);
  // One to four NULs after the text, the size a multiple of 4.
  std::string data = canonical;
  // Adding 4 before the division guarantees a NUL even when the length is already a multiple of 4:
  // 5 characters give 8 bytes, 8 characters give 12. FindSequenceFormula rejects a text without
  // one.
  data.resize((canonical.size() + 4) / 4 * 4, '\0');
  return McsStoreItem(kFolder, name, kDefinitionType, static_cast<uint32_t>(data.size()), data.data());
}

uint8_t SequenceSelected(int32_t sequence, uint32_t kind) {
  const int32_t byte = SelectedByte(kind);
  if (!ValidSequence(sequence) || byte < 0) return 0;
  uint8_t element[kElementSize];
  ReadElement(sequence, element);
  return element[byte];
}

void SetSequenceSelected(int32_t sequence, uint32_t kind, uint8_t selected) {
  const int32_t byte = SelectedByte(kind);
  if (!ValidSequence(sequence) || byte < 0) return;
  // The list is created on first use. If that fails, the flag is dropped without a report.
  if (McsFindItem(kFolder, kRecord, nullptr, nullptr, nullptr, nullptr) == kMcsItemNotFound &&
      McsCreateList(kFolder, kRecord, kElementSize, kRecordCount, kElementInteger) != 0)
    return;
  uint8_t element[kElementSize];
  // The element holds the flags of all three groups, so it is read first and one byte is changed;
  // writing a fresh element would deselect the sequence's other kinds.
  ReadElement(sequence, element);
  element[byte] = selected != 0 ? 1 : 0;
  McsWriteListElement(kFolder, kRecord, kElementSize, static_cast<uint32_t>(sequence), kSettingsElementType, element);
}

int32_t ReadSequenceStartValue(int32_t sequence, int32_t slot, OBCD* out) {
  BcdSetZero(out);
  char name[kSequenceNameSize];
  // Slot 0 would name the definition and is refused here; the kind passed is a filler, as start
  // values do not depend on it. On failure out holds zero.
  if (slot < 1 || !SequenceItemName(name, kSeqKindNext0, sequence, slot)) return 4;
  OBCD value{};
  if (McsReadItemData(kFolder, name, 0, kSeqNumberBytes, value.b) != 0) return 4;
  *out = value;
  return 0;
}

int32_t StoreSequenceStartValue(int32_t sequence, int32_t slot, const OBCD& value) {
  char name[kSequenceNameSize];
  if (slot < 1 || !SequenceItemName(name, kSeqKindNext0, sequence, slot)) return 4;
  return McsStoreItem(kFolder, name, kNumberType, kSeqNumberBytes, value.b);
}

std::string SequenceFormulaForTable(const char* formula) {
  const std::string display = CanonicalText(formula);
  // A formula that does not tokenise is passed on as it stands, so the evaluation can report the
  // error.
  if (display.empty()) return formula;
  return RewriteWords(display.c_str(), [](const std::string& word, char next) {
    // The product is written out because a name directly before a parenthesis has the form of a
    // function call: n(n+1) becomes nSeq*(nSeq+1).
    if (word == "n") return std::string(next == '(' ? "nSeq*" : "nSeq");
    const std::string replaced = TableWord(word);
    return replaced.empty() ? word : replaced;
  });
}

std::string SeparateNFromParenthesis(const char* text) {
  return RewriteWords(text, [](const std::string& word, char next) {
    return word == "n" && next == '(' ? word + kTimesDot : word;
  });
}

// The return value is 0 in either case; a missing definition shows in defined and in an empty
// text.
int32_t FindSequenceFunctionForGraph(int32_t number, uint8_t* defined, std::string* text, uint16_t kind) {
  const char* stored = nullptr;
  const bool found = FindSequenceFormula(number, &stored, nullptr, kind);
  if (defined != nullptr) *defined = found ? 1 : 0;
  if (text != nullptr) *text = found ? stored : "";
  return 0;
}

// Three kinds are enough, as the two variants of each recursion kind share an item. Start values
// and selected flags stay.
int32_t ResetSequenceData() {
  for (int32_t sequence = 1; sequence <= kSequenceCount; ++sequence)
    for (uint32_t kind : {kSeqKindExplicit, kSeqKindNext0, kSeqKindTwo0}) DeleteSequenceFormula(sequence, kind, false);
  return 0;
}

namespace {

// The Program's SeqSelOn and SeqSelOff: the definition's flag, and the
// editor's page of its group.
void SelectDefinitionForProgram(int32_t sequence, int32_t group, bool on) {
  static constexpr uint32_t kGroupKinds[] = {kSeqKindNext0, kSeqKindTwo0, kSeqKindExplicit};
  // The group indexes kGroupKinds, so the upper bound has to remain the list's last entry.
  if (sequence < 1 || sequence > kSequenceCount || group < 0 || group > kSequenceGroupExplicit) return;
  SetSequenceSelected(sequence, kGroupKinds[group], on ? 1 : 0);
  SetSequenceEditorPage(group == kSequenceGroupExplicit ? 1 : 0);
}

// The Program's SeqType: a recursion kind keeps the Recursive page, the
// explicit type shows the Explicit page and keeps the recursion kind.
void SetSequenceTypeForProgram(int32_t type) {
  if (type < 0 || type > kSequenceTypeExplicit) return;
  if (type < kSequenceTypeExplicit) shell::SetSetupFlag(kSetupSequenceKind, static_cast<uint8_t>(type));
  SetSequenceEditorPage(type == kSequenceTypeExplicit ? 1 : 0);
}

}  // namespace

void InstallSequenceServices() {
  shell::RegisterApplicationDataReset("Sequence", ResetSequenceData);
  static constexpr SequenceRecordHooks kHooks = {SelectDefinitionForProgram, SetSequenceTypeForProgram};
  SetSequenceRecordHooks(&kHooks);
  // The sequence graph window's type selector and axes read the stored type.
  StatGraphServices graphServices = StatServices();
  // One entry is changed in the services already installed, and the whole set is put back, so the
  // other entries keep their functions.
  graphServices.sequenceType = GetSequenceDisplayChoice;
  SetStatGraphServices(&graphServices);
}

}  // namespace graphtable
