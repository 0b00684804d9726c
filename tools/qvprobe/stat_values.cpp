/*
 * Turns the words of a probe line into kernel values and stored variables, and turns stored
 * variables back into text. A line is first cut into words, then each word is tried against the
 * literal forms in a fixed order, and list and matrix literals are parsed in full before they are
 * stored in main memory. Expression elements pass through the tokeniser and the algebra kernel, so
 * StartStatKernel has to succeed before such words are read. Parsing reports failure through a
 * bool or -1 with a problem text, while storage failures travel as the storage layer's own codes.
 */
#include "tools/qvprobe/stat_values.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/variables/expr_image.h"
#include "numbers/obcd_text.h"
#include "platform/host_arena.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "tools/qvprobe/probe_text.h"

namespace statprobe {

namespace {

constexpr uint32_t kTokenBuffer = 30721;

// The length check keeps a lone quote or bracket from counting as both its own opener and closer,
// and guarantees that Inside can drop two characters.
bool Wrapped(const std::string& word, char open, char close) {
  return word.size() >= 2 && word.front() == open && word.back() == close;
}

std::string Inside(const std::string& word) { return word.substr(1, word.size() - 2); }

// One element of a list or matrix literal: its type and bytes.
struct Element {
  uint8_t type = kElementReal;
  std::vector<uint8_t> bytes;
};

bool ParseElement(const std::string& word, bool allowText, Element* e, std::string* problem) {
  if (allowText && Wrapped(word, '"', '"')) {
    std::string text = Inside(word);
    e->type = kElementString;
    e->bytes.assign(text.begin(), text.end());
    // Pads with zeros to a multiple of four and leaves at least one zero at the end: "abc" takes 4
    // bytes, "abcd" takes 8.
    e->bytes.resize((text.size() / 4 + 1) * 4, 0);
    return true;
  }
  if (!word.empty() && word[0] == '@') {
    e->type = kElementImage;
    return MakeImage(word.substr(1), &e->bytes, problem);
  }
  CBCD z{};
  // ParseComplex insists on parentheses, so a plain number falls through to ParseNumber below,
  // which fills only the real part.
  if (ParseComplex(word, &z)) {
    e->type = kElementComplex;
    e->bytes.assign(reinterpret_cast<uint8_t*>(&z), reinterpret_cast<uint8_t*>(&z) + sizeof z);
    return true;
  }
  if (ParseNumber(word, &z.re)) {
    e->type = kElementReal;
    e->bytes.assign(z.re.b, z.re.b + sizeof z.re);
    return true;
  }
  *problem = "bad element '" + word + "'";
  return false;
}

bool ParseElements(const std::string& inside, bool allowText, std::vector<Element>* out, std::string* problem) {
  // Needed because SplitElements returns one empty word for empty text, which would then be parsed
  // as an element; `{}` must yield no elements.
  if (inside.empty()) return true;
  for (const std::string& word : SplitElements(inside)) {
    Element e;
    if (!ParseElement(word, allowText, &e, problem)) return false;
    out->push_back(std::move(e));
  }
  return true;
}

// Stores the elements one by one into a container made of 12-byte reals.
int32_t WriteElements(const std::string& folder, const std::string& name, const std::vector<Element>& elements,
                      uint32_t columns, bool matrix) {
  for (uint32_t i = 0; i < elements.size(); ++i) {
    // Each write passes the element's own size and type, since a complex, string or image element
    // differs from the real the container was created with. Matrix positions run row by row: with
    // 3 columns, element 4 goes to row 1, column 1. The first non-zero code stops the loop, and
    // earlier writes are not undone here.
    const Element& e = elements[i];
    uint32_t size = static_cast<uint32_t>(e.bytes.size());
    int32_t code = matrix ? McsWriteMatrixElement(folder.c_str(), name.c_str(), size, i / columns, i % columns,
                                                  e.type, e.bytes.data())
                          : McsWriteListElement(folder.c_str(), name.c_str(), size, i, e.type, e.bytes.data());
    if (code) return code;
  }
  return 0;
}

std::string ElementText(uint8_t type, uint32_t size, const uint8_t* data) {
  // The size is checked along with the type before the bytes are viewed as a number; whatever no
  // case accepts ends up as hex after `@`.
  if (type == kElementReal && size == 12) return NumberText(*reinterpret_cast<const OBCD*>(data));
  if (type == kElementComplex && size == 24) return ComplexText(*reinterpret_cast<const CBCD*>(data));
  if (type == kElementInteger && size == 4) {
    int32_t value;
    std::memcpy(&value, data, 4);
    return std::to_string(value);
  }
  if (type == kElementInteger) return "#" + ProbeHex(data, size);
  if (type == kElementString) {
    // Stops at the first zero, which drops the padding ParseElement added, and never reads past
    // size when there is no zero.
    const char* text = reinterpret_cast<const char*>(data);
    return "\"" + std::string(text, strnlen(text, size)) + "\"";
  }
  return "@" + ProbeHex(data, size);
}

}  // namespace

bool MakeImage(const std::string& text, std::vector<uint8_t>* image, std::string* problem) {
  std::vector<uint8_t> tokens(kTokenBuffer, 0);
  uint32_t length = 0, position = 0;
  if (int32_t code = TokeniseText(text.c_str(), tokens.data(), &length, &position)) {
    *problem = "image text refused (" + std::to_string(code) + ")";
    return false;
  }
  int32_t status = 0;
  // The kernel takes its block from the malloc callback, which is why this function owns the
  // result and releases it with std::free.
  uint8_t* block = CasParseFunctionText(reinterpret_cast<const char*>(tokens.data()),
                                        [](uint32_t n) { return std::malloc(n); }, &status);
  if (block == nullptr) {
    *problem = "image text refused (" + std::to_string(status) + ")";
    return false;
  }
  // The first two bytes hold the image's whole size, low byte first: 44 and 1 mean 44 + 256 = 300
  // bytes, these two included.
  uint32_t size = uint32_t{block[0]} | uint32_t{block[1]} << 8;
  image->assign(block, block + size);
  std::free(block);
  return true;
}


// Brackets inside quotes are not counted, and blanks inside either are kept, so `a {1, 2} "x y"`
// gives three words. One depth counter serves all three bracket kinds. Words found before a
// failure remain in the vector.
bool SplitWords(const std::string& line, std::vector<std::string>* words) {
  std::string word;
  int depth = 0;
  bool quoted = false;
  for (char c : line) {
    if (quoted) {
      word += c;
      if (c == '"') quoted = false;
      continue;
    }
    if (depth == 0 && std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words->push_back(word);
      word.clear();
      continue;
    }
    if (c == '"') quoted = true;
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') --depth;
    // A closing bracket without an opener fails at once; otherwise a later opener could bring the
    // depth back to 0 and hide it.
    if (depth < 0) return false;
    word += c;
  }
  if (!word.empty()) words->push_back(word);
  return depth == 0 && !quoted;
}

// Returns one word more than there are separating commas: `1,(2,3),4` gives three, and empty text
// gives one empty word. Blanks are kept as part of the words.
std::vector<std::string> SplitElements(const std::string& inside) {
  std::vector<std::string> out;
  std::string word;
  int depth = 0;
  bool quoted = false;
  for (char c : inside) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '(' || c == '{' || c == '[')) ++depth;
    if (!quoted && (c == ')' || c == '}' || c == ']')) --depth;
    if (!quoted && depth == 0 && c == ',') {
      out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  out.push_back(word);
  return out;
}

bool ParseNumber(const std::string& word, OBCD* out) { return BcdFromText(word, out); }

bool ParseComplex(const std::string& word, CBCD* out) {
  if (!Wrapped(word, '(', ')')) return false;
  std::vector<std::string> parts = SplitElements(Inside(word));
  // The real part may already be written when the imaginary part turns out to be malformed, so the
  // output counts only on true.
  return parts.size() == 2 && ParseNumber(parts[0], &out->re) && ParseNumber(parts[1], &out->im);
}

bool ParseName(const std::string& word, std::string* folder, std::string* name) {
  size_t slash = word.find('\\');
  *folder = slash == std::string::npos ? "main" : word.substr(0, slash);
  *name = slash == std::string::npos ? word : word.substr(slash + 1);
  // Both parts need 1 to 8 characters from letters, digits, `_` and `@`. The split is at the first
  // backslash, so a second one lands in the name and is refused here.
  auto plain = [](const std::string& s) {
    if (s.empty() || s.size() > 8) return false;
    for (char c : s)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '@') return false;
    return true;
  };
  return plain(*folder) && plain(*name);
}

int32_t StoreLiteral(const std::string& word, const std::string& folder, const std::string& name,
                     std::string* problem) {
  const char* f = folder.c_str();
  const char* n = name.c_str();
  CBCD z{};
  if (Wrapped(word, '[', ']')) {
    std::vector<std::string> rows = SplitElements(Inside(word));
    std::vector<Element> elements;
    uint32_t columns = 0;
    for (const std::string& row : rows) {
      if (!Wrapped(row, '[', ']')) return *problem = "bad matrix row '" + row + "'", -1;
      size_t before = elements.size();
      if (!ParseElements(Inside(row), false, &elements, problem)) return -1;
      // All rows share one vector, so a row's width is how far the vector grew while the row was
      // parsed.
      uint32_t width = static_cast<uint32_t>(elements.size() - before);
      if (columns != 0 && width != columns) return *problem = "ragged matrix", -1;
      columns = width;
    }
    if (columns == 0) return *problem = "empty matrix", -1;
    auto rowCount = static_cast<uint32_t>(rows.size());
    // Created only after the whole literal has been parsed, so a malformed one returns -1 before
    // storage is touched.
    if (int32_t code = McsCreateMatrix(f, n, 12, rowCount, columns, kElementReal)) return code;
    return WriteElements(folder, name, elements, columns, true);
  }
  if (Wrapped(word, '{', '}')) {
    std::vector<Element> elements;
    if (!ParseElements(Inside(word), true, &elements, problem)) return -1;
    if (int32_t code = McsCreateList(f, n, 12, static_cast<uint32_t>(elements.size()), kElementReal)) return code;
    return WriteElements(folder, name, elements, 0, false);
  }
  if (ParseComplex(word, &z)) return McsStoreItem(f, n, kMcsTypeComplex, sizeof z, &z);
  if (ParseNumber(word, &z.re)) return McsCreateNumberVariable(f, n, &z.re);
  *problem = "bad literal '" + word + "'";
  return -1;
}

bool ParseArg(const std::string& word, const std::string& storeName, StatArg* arg, std::string* problem) {
  // Tested first so that a lone dash is always the empty argument.
  if (word == "-") {
    arg->kind = StatArg::kNone;
    return true;
  }
  if (Wrapped(word, '"', '"')) {
    arg->kind = StatArg::kText;
    arg->text = Inside(word);
    return true;
  }
  if (ParseComplex(word, &arg->value)) {
    arg->kind = StatArg::kComplex;
    return true;
  }
  // Numbers must be tried before names, because ParseName would also accept a word of digits such
  // as `12`.
  if (ParseNumber(word, &arg->value.re)) {
    arg->kind = StatArg::kNumber;
    return true;
  }
  if (Wrapped(word, '{', '}') || Wrapped(word, '[', ']')) {
    int32_t code = StoreLiteral(word, "main", storeName, problem);
    // A positive storage code comes without a text, so one is made here; for -1 StoreLiteral has
    // already set it.
    if (code > 0) *problem = "literal not stored (" + std::to_string(code) + ")";
    if (code != 0) return false;
    arg->kind = StatArg::kVariable;
    arg->folder = "main";
    arg->name = storeName;
    return true;
  }
  if (ParseName(word, &arg->folder, &arg->name)) {
    arg->kind = StatArg::kVariable;
    return true;
  }
  *problem = "bad argument '" + word + "'";
  return false;
}

std::string NumberText(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

std::string ComplexText(const CBCD& z) { return "(" + NumberText(z.re) + "," + NumberText(z.im) + ")"; }

std::string VariableText(const std::string& folder, const std::string& name, int32_t* code) {
  const char* f = folder.c_str();
  const char* n = name.c_str();
  uint8_t type = 0;
  uint32_t size = 0;
  uint8_t* data = nullptr;
  *code = McsFindItem(f, n, &type, nullptr, &data, &size);
  if (*code) return "";
  // Simple numbers are formatted straight from the stored bytes; lists and matrices are read
  // element by element, and a variable matching none of the cases is shown as raw hex after `#`.
  if (type == kMcsTypeReal && size == 12) return NumberText(*reinterpret_cast<const OBCD*>(data));
  if (type == kMcsTypeComplex && size == 24) return ComplexText(*reinterpret_cast<const CBCD*>(data));
  std::string out;
  uint8_t elementType = 0;
  uint32_t elementSize = 0;
  uint8_t* at = nullptr;
  if (type == kMcsTypeList) {
    uint16_t count = 0;
    if ((*code = McsGetListSize(f, n, nullptr, nullptr, nullptr, &count))) return "";
    out = "{";
    for (uint32_t i = 0; i < count; ++i) {
      McsGetListElement(f, n, i, &elementSize, &at, &elementType);
      out += (i ? "," : "") + ElementText(elementType, elementSize, at);
    }
    return out + "}";
  }
  if (type == kMcsTypeMatrix) {
    uint16_t rows = 0, columns = 0;
    if ((*code = McsGetMatrixSize(f, n, nullptr, nullptr, nullptr, &rows, &columns))) return "";
    out = "[";
    for (uint32_t r = 0; r < rows; ++r) {
      out += r ? ",[" : "[";
      for (uint32_t c = 0; c < columns; ++c) {
        McsGetMatrixElement(f, n, r, c, &elementSize, &at, &elementType);
        out += (c ? "," : "") + ElementText(elementType, elementSize, at);
      }
      out += "]";
    }
    return out + "]";
  }
  return "#" + ProbeHex(data, size);
}

std::vector<std::string> FolderItemNames(const char* folder) {
  std::vector<std::string> names;
  uint8_t* entry = nullptr;
  // A folder that cannot be found gives the same empty result as a folder without items.
  if (McsFindFolder(folder, &entry, nullptr) != 0) return names;
  uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
  const uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  if (records == nullptr) return names;
  for (uint32_t i = 0; i < count; ++i) {
    const char* name = reinterpret_cast<const char*>(records + i * kMcsRecordSize);
    // The length is capped at the field width, since a name that fills its field has no
    // terminating zero.
    names.emplace_back(name, strnlen(name, kMcsNameSize));
  }
  return names;
}

bool StartStatKernel() {
  McsInitArena();
  McsCreateFolder("@APLWORK", nullptr);
  CasForgetArena();
  if (platform::HostAllocAlgebraArena() == nullptr) return false;
  // The heap is built under the guard, so a kernel error raised there comes back as a non-zero
  // code and becomes false.
  int code = CasGuard([] {
    AlgebraHeap();
    CasHeapReset();
  });
  // Output is opened only once the heap is ready, and the image swap is installed last, after
  // every step that can fail.
  if (code != 0 || CasOutputOpen() == 0) return false;
  CasInstallExprImageSwap();
  return true;
}

}  // namespace statprobe
