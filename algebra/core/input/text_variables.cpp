/*
 * Compiles a stored program item into its token form and stores typed function text as a new item,
 * with helpers that find the texts and token bodies inside an item. Compilation copies the source
 * out, inserts tokens statement by statement behind the text area, then resolves jump addresses
 * and trims the item. Storing goes the other way round: it tokenises first and touches main memory
 * only on success. Pointers from the lookup helpers point into item data, so they are used or
 * copied before anything is inserted or removed.
 */
#include "algebra/core/input/text_variables.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/entries/program/program_services.h"
#include "algebra/core/input/structure_pass.h"
#include "algebra/core/input/tokeniser.h"
#include "storage/memory/main_memory.h"

namespace {

inline uint32_t RoundUp4(uint32_t n) { return (n + 3u) & ~3u; }

// Copies byte by byte, so the offset needs no alignment; the caller has to make sure that offset +
// 4 lies inside the item.
uint32_t Word(const uint8_t* data, uint32_t offset) {
  uint32_t v;
  std::memcpy(&v, data + offset, 4);
  return v;
}

// Offset of the text of a kind word and the reported kind; 0 when none.
uint32_t TextOffset(uint32_t kindWord, uint32_t sourceSize, uint8_t* reported) {
  switch (kindWord) {
    case 0:
      *reported = 2;
      return 12;
    case 1:
      *reported = sourceSize == 0 ? 1 : 0;
      return sourceSize == 0 ? 0 : 12;
    case 2:
      *reported = 3;
      return 12;
    case 3:
      *reported = 4;
      return 16;
    case 4:
      *reported = 5;
      return 20;
    default:
      *reported = 1;
      return 0;
  }
}

// The finishing step of a compilation: the token size and the end of the item.
int32_t FinishItem(const char* folder, const char* name, uint32_t sourceSize, uint32_t tokenSize) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, &type, nullptr, &data, &size) != kMcsOk) return 4;
  if (McsWriteItemData(folder, name, 4, 4, &tokenSize) != kMcsOk) return 4;
  uint32_t keep = RoundUp4(12 + sourceSize + tokenSize);
  if (keep < size && McsRemoveItemData(folder, name, keep, size - keep) != kMcsOk) return 4;
  return 0;
}

// The item grows by whole words, but callers advance by the unpadded length. After a 5-byte
// insert, 8 bytes were added and the next insert lands at byte 5, pushing the 3 zero bytes behind
// it, so no padding stays between statements.
int32_t InsertTokens(const char* folder, const char* name, uint32_t offset, const uint8_t* bytes,
                     uint32_t length) {
  uint32_t count = RoundUp4(length);
  if (count == 0) return 0;
  std::vector<uint8_t> padded(count, 0);
  std::memcpy(padded.data(), bytes, length);
  return McsInsertItemData(folder, name, offset, count, padded.data()) == kMcsOk ? 0 : 4;
}

}  // namespace

int32_t GetTextVarBody(const uint32_t* data, uint32_t size, uint8_t type, const char** start, const char** end,
                       uint8_t* kind) {
  if (type != kProgramItemType && type != kFunctionItemType) return 32;
  if (!data || size < 12) return 32;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data);
  uint8_t reported = 1;
  uint32_t offset = TextOffset(Word(bytes, 8), Word(bytes, 0), &reported);
  if (kind) *kind = reported;
  if (offset == 0) return 0;
  // Keeps the unsigned size - offset below from wrapping; kind has already been set by now, even
  // when 32 is returned.
  if (offset >= size) return 32;
  const void* nul = std::memchr(bytes + offset, 0, size - offset);
  if (!nul) return 32;
  if (start) *start = reinterpret_cast<const char*>(bytes + offset);
  if (end) *end = static_cast<const char*>(nul) + 1;
  return 0;
}

int32_t GetNamedTextVarBody(const char* folder, const char* name, const char** start, const char** end,
                            uint8_t* kind) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, &type, nullptr, &data, &size) != kMcsOk) return 4;
  return GetTextVarBody(reinterpret_cast<const uint32_t*>(data), size, type, start, end, kind);
}

// Gives the stored word itself, 0-4, not the renumbered kind that GetTextVarBody reports.
int32_t ReadTextVarKind(const char* folder, const char* name, uint32_t* kind) {
  uint32_t word = 0;
  if (McsReadItemData(folder, name, 8, 4, &word) != kMcsOk) return 4;
  if (kind) *kind = word;
  return 0;
}

int32_t ReadTextVarAttributes(const char* folder, const char* name, uint8_t words[8]) {
  return McsReadItemData(folder, name, 12, 8, words) == kMcsOk ? 0 : 4;
}

// Covers offsets 12-19, exactly the gap before the text of kind 4, which starts at 20. The kind
// word is not checked here, so the caller must know the layout.
int32_t WriteTextVarAttributes(const char* folder, const char* name, const uint8_t words[8]) {
  return McsWriteItemData(folder, name, 12, 8, words) == kMcsOk ? 0 : 4;
}

int32_t GetTextVarTokens(const char* folder, const char* name, uint32_t* offset, uint32_t* length) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, &type, nullptr, &data, &size) != kMcsOk || size < 12) return 4;
  // The token size word counts the parameter text with its NUL. For kind 3 with parameter text "x"
  // and token size 9, text is 2, so the body starts at 18 and is 7 bytes long.
  uint32_t base = Word(data, 8) == 4 ? 20 : 16;
  if (base >= size) return 4;
  const void* nul = std::memchr(data + base, 0, size - base);
  if (!nul) return 4;
  uint32_t text = static_cast<uint32_t>(static_cast<const uint8_t*>(nul) - (data + base)) + 1;
  uint32_t tokenSize = Word(data, 4);
  // The body ends inside the item, whatever its size word claims.
  if (tokenSize < text || tokenSize > size - base) return 4;
  if (offset) *offset = base + text;
  if (length) *length = tokenSize - text;
  return 0;
}

int32_t CompileProgramItem(const char* folder, const char* name, uint32_t* errorPos) {
  uint32_t positionScratch = 0;
  if (!errorPos) errorPos = &positionScratch;
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, &type, nullptr, &data, &size) != kMcsOk) return 4;
  if (type != kProgramItemType && type != kFunctionItemType) return 32;
  if (size < 12) return 32;
  const uint32_t sourceSize = Word(data, 0);
  if (sourceSize > size - 12) return 32;

  // Copies of the parameter text and the body: the item moves as it grows.
  const char* start = nullptr;
  const char* end = nullptr;
  uint8_t kind = 0;
  // Passing 12 + sourceSize instead of size confines the NUL search to the text area, so a NUL in
  // an old token form cannot end the parameter text.
  if (GetTextVarBody(reinterpret_cast<const uint32_t*>(data), 12 + sourceSize, type, &start, &end, &kind) != 0)
    return 32;
  std::string params = start ? std::string(start, end - 1) : std::string();
  const char* textEnd = reinterpret_cast<const char*>(data) + 12 + sourceSize;
  std::string body = start ? std::string(end, textEnd) : std::string();
  const size_t bodyEnd = body.find('\xff');
  body.resize(bodyEnd == std::string::npos ? body.size() : bodyEnd);
  body += '\xff';
  // Rewriting x:=(1+2 to (1+2) with the store arrow and x adds one byte per unclosed parenthesis,
  // as the arrow takes the two bytes of ":=". One spare byte per "(" therefore suffices, and the
  // last one holds the NUL.
  size_t parentheses = 0;
  for (char c : body) parentheses += c == '(';
  std::vector<char> text(body.size() + parentheses + 1, 0);
  std::memcpy(text.data(), body.data(), body.size());

  std::unique_ptr<StructureState> st(new (std::nothrow) StructureState);
  std::vector<char> list(params.size() + 1, 0);
  std::unique_ptr<uint8_t[]> tokens(new (std::nothrow) uint8_t[kTextTokenLimit]);
  // Up to here the item is unchanged; later failures pass through FinishItem.
  if (!st || !tokens) return 4;

  uint32_t tokenSize = 0;
  int32_t code = ProgParseParameterList(params.c_str(), static_cast<int>(params.size()), list.data());
  if (code == 0) {
    uint32_t listLength = static_cast<uint32_t>(std::strlen(list.data())) + 1;
    if (InsertTokens(folder, name, 12 + sourceSize, reinterpret_cast<uint8_t*>(list.data()), listLength) != 0)
      code = 4;
    else
      tokenSize = listLength;
  }
  if (code == 0) {
    RewriteAssignments(text.data(), static_cast<uint32_t>(text.size()));
    *errorPos = 1;
    // A newly allocated state has undefined counters, so this must precede the first statement.
    StructInit(st.get());
    const char* at = text.data();
    uint8_t atEnd = 0;
    while (!atEnd) {
      // Both bases must be renewed before each statement, as labels are recorded while it is
      // tokenised. References use real item offsets, but jump targets leave out the source size:
      // with sourceSize 40 and tokenSize 5 they are 57 and 17.
      st->referenceBase = 12 + sourceSize + tokenSize;
      st->definitionBase = tokenSize + 12;
      const uint32_t statementStart = *errorPos;
      uint32_t length = 0;
      code = TokeniseDriver(&at, tokens.get(), &length, errorPos, 1, &atEnd, st.get());
      if (code) {
        *errorPos = statementStart;
        break;
      }
      if (InsertTokens(folder, name, 12 + sourceSize + tokenSize, tokens.get(), length) != 0) {
        code = 4;
        break;
      }
      tokenSize += length;
    }
  }
  if (code == 0) {
    if (StructIsOpen(st.get())) {
      code = 2;
    } else {
      // Addresses can be filled in only now, since a Goto may name a label defined further on.
      SortLabels(st.get());
      code = ResolveLabelRefs(st.get(), folder, name);
      if (code == 0) *errorPos = 0;
    }
  }
  // A failed compilation leaves size word 0 and no tokens, which marks the item as not compiled.
  if (code) tokenSize = 0;
  int32_t finish = FinishItem(folder, name, sourceSize, tokenSize);
  return code ? code : finish;
}

namespace {

int32_t StoreTokenised(const char* folder, const char* name, const char* text, const char* params,
                       const uint8_t attributes[8], uint32_t* errorPos, bool plain) {
  uint32_t positionScratch = 0;
  if (!errorPos) errorPos = &positionScratch;
  *errorPos = 0;
  if (!text || !params) return 2;
  std::unique_ptr<uint8_t[]> tokens(new (std::nothrow) uint8_t[kTextTokenLimit]);
  if (!tokens) return 4;
  uint32_t length = 0;
  // TokeniseText rewrites name:=value assignments in its own copy of the text.
  int32_t code = TokeniseText(text, tokens.get(), &length, errorPos);
  // The shift below comes before the test of code, so the position moves on success too.
  const uint32_t paramsLength = static_cast<uint32_t>(std::strlen(params));
  *errorPos += paramsLength + 21;
  if (code) return code;
  code = plain ? ProgStoreFunctionPlain(folder, name, params, reinterpret_cast<char*>(tokens.get()), paramsLength,
                                        length)
               : ProgStoreFunction(folder, name, params, reinterpret_cast<char*>(tokens.get()), paramsLength, length,
                                   attributes, 1);
  if (code) return code;
  // Null attributes are stored as zeros, once the writer has created the item.
  const uint8_t zero[8] = {};
  return WriteTextVarAttributes(folder, name, attributes ? attributes : zero);
}

}  // namespace

int32_t StoreTokenisedText(const char* folder, const char* name, const char* text, const char* params,
                           const uint8_t attributes[8], uint32_t* errorPos) {
  return StoreTokenised(folder, name, text, params, attributes, errorPos, false);
}

int32_t StoreTokenisedFunction(const char* folder, const char* name, const char* text, const char* params,
                               const uint8_t attributes[8], uint32_t* errorPos) {
  return StoreTokenised(folder, name, text, params, attributes, errorPos, true);
}
