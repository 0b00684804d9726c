/*
 * Moves values between expression images and main-memory variables, and between string images and
 * text. The storing entries decode an image, check the kind of its root, create the variable and
 * write the elements one by one, choosing a compact number record or an image for each. They run
 * in a common frame that turns raised errors into return codes, resets the heap on any non-zero
 * result and then resets the interface state. Anything decoded inside the frame must therefore not
 * be used after a failure. A list or matrix whose element write fails is deleted, so it does not
 * stay half filled.
 */
#include "algebra/core/entries/stored_results.h"

#include <cstring>
#include <vector>

#include "algebra/core/entries/entry_frame.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/numbers/exact/approximation.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint8_t kItemString = 5;

// Storage codes of a locked or protected variable.
uint32_t StoreFailure(int32_t storageCode) {
  // Storage codes 50, 52 and 53 become the locked-or-protected code; every other storage failure
  // is reported as lack of memory.
  return storageCode == 50 || storageCode == 52 || storageCode == 53 ? kCasErrLockedOrProtected
                                                                     : kCasErrInsufficientMemory;
}

constexpr uint32_t kImageBufferSize = 30720;

// Next multiple of 4: 12 stays 12, 13 becomes 16.
uint32_t RoundUp4(uint32_t n) { return (n + 3) & ~3u; }

// The frame of the storing entries: a guard, the heap reset when the result
// is non-zero, the interface state reset.
template <class Work>
uint32_t Framed(Work&& work) {
  // Work can fail in two ways, by returning a code or by raising one. A raised code wins, because
  // work then never returned a result.
  uint32_t result = 0;
  int code = CasEntryFrame(false, [&] { result = work(); });
  if (code != 0) result = static_cast<uint32_t>(code);
  if (result != 0) CasHeapReset();
  CasResetApiState();
  return result;
}

// Writes one element through write(size, type, bytes): a real (or, when
// approximating, a real special value) as 12 bytes, a complex number (or an
// approximated number result) as 24, anything else as its image.
template <class Write>
uint32_t WriteElement(CasNode* element, uint8_t approximate, Write&& write) {
  CasNumberRecord record;
  // Without approximation only a plain real node takes the 12-byte form; a special value then
  // falls through and keeps its image.
  if (element->opcode == kOpReal || (approximate != 0 && CasIsRealNumberResult(element))) {
    CasNodeToReal(element, &record.re);
    return static_cast<uint32_t>(write(12, kElementReal, record.re.b));
  }
  // The real case has been dealt with above, so this one gets complex numbers. Without
  // approximation the first part must be a real node, otherwise the element is stored as an image.
  if ((element->opcode == kOpComplex && CasFirstArg(element)->opcode == kOpReal) ||
      (approximate != 0 && CasIsNumberResult(element))) {
    CasNodeToNumberRecord(element, &record);
    return static_cast<uint32_t>(write(24, kElementComplex, &record));
  }
  // The image is made from a copy, so the caller's tree keeps its element as it was.
  CasNode* copy = CasCopyTree(element);
  uint32_t size = ExprImageSize(copy);
  if (size == 0) return 4;
  std::vector<uint8_t> image(size, 0);
  ExprEncodeImage(&copy, image.data(), static_cast<uint16_t>(size));
  CasFreeTree(copy);
  return static_cast<uint32_t>(write(size, kElementImage, image.data()));
}

// A failed element write: the variable deleted, a protected system list made again empty.
uint32_t DropHalfWritten(const char* folder, const char* name) {
  // The deletion comes first, so the system list is created anew with length 0 rather than keeping
  // the elements written before the failure.
  McsDeleteItem(folder, name);
  if (CasIsSystemList(folder, name)) McsCreateList(folder, name, 12, 0, kElementReal);
  return kCasErrInsufficientMemory;
}

// The elements of a vector-shaped list or matrix in order; *columns receives
// the row length of a matrix after a one-row matrix is turned into a column.
bool VectorElements(CasNode* n, std::vector<CasNode*>* out, size_t* columns) {
  out->clear();
  *columns = 1;
  if (n->opcode == kOpList) {
    *out = CasArgVector(n);
    return true;
  }
  if (n->opcode != kOpMatrix) return false;
  std::vector<CasNode*> rows = CasArgVector(n);
  // The row [1,2,3] gives three items and a column count of 1, the same as a column of three. A 2
  // by 2 matrix gives four items and a count of 2, by which the caller can tell that it is no
  // vector.
  if (rows.size() == 1) {
    *out = CasArgVector(rows[0]);
    return true;
  }
  for (CasNode* row : rows) {
    std::vector<CasNode*> items = CasArgVector(row);
    if (row->opcode != kOpMatrix) return false;
    *columns = items.size();
    out->insert(out->end(), items.begin(), items.end());
  }
  return true;
}

constexpr uint32_t kInvalidDataType = 32;

// One value of a multiple store into a system variable (image: its image in
// the work text): a list into list1 to list6, a real number, or an
// expression whose approximate value is one, into any other.
uint32_t StoreSystemValue(const char* folder, const char* name, const CasNode* value, const uint8_t* image) {
  if (CasIsSystemList(folder, name)) {
    if (value->opcode != kOpList) return kInvalidDataType;
    uint32_t stored = CasStoreListImage(folder, name, image, 0);
    // Only the locked code is passed on as it is; any other failure of the list store becomes lack
    // of memory.
    return stored == 0 || stored == kCasErrLockedOrProtected ? stored : kCasErrInsufficientMemory;
  }
  // Approximation works on a copy, as the value still belongs to the caller's tree. An exact
  // expression is accepted here if its approximate value is a real number.
  CasNode* number = CasApproximateTree(CasCopyTree(value));
  if (!CasIsRealNumberResult(number)) return kInvalidDataType;
  CasNumberRecord record;
  CasNodeToReal(number, &record.re);
  CasFreeTree(number);
  const int32_t code = McsStoreItem(folder, name, kElementReal, 12, record.re.b);
  return code != 0 ? StoreFailure(code) : 0;
}

}  // namespace

uint32_t CasIsSystemList(const char* folder, const char* name) {
  if (folder == nullptr || name == nullptr || std::strcmp(folder, "system") != 0) return 0;
  // By keyword text or by the storage name, the tokens 0xE45D to 0xE462.
  const auto* n = reinterpret_cast<const uint8_t*>(name);
  // The bytes are compared from left to right and the test stops at the first mismatch, so a
  // shorter name is not read past its terminator.
  if (n[0] == 0xE4 && n[1] >= 0x5D && n[1] <= 0x62 && n[2] == 0) return 1;
  return std::strlen(name) == 5 && std::strncmp(name, "list", 4) == 0 && name[4] >= '1' && name[4] <= '6' ? 1 : 0;
}

// Stores a list image as a list variable. With approximate set, the whole list is approximated
// first and its numbers are written as 12 or 24 byte records; without it, exact elements keep
// their images.
uint32_t CasStoreListImage(const char* folder, const char* name, const uint8_t* image, uint8_t approximate) {
  if (image == nullptr) return kCasErrInsufficientMemory;
  return Framed([&]() -> uint32_t {
    CasNode* list = ExprDecodeImage(image);
    if (list != nullptr && approximate != 0) list = CasApproximateTree(list);
    if (list == nullptr || list->opcode != kOpList) return kCasErrInvalidSyntax;
    uint16_t header = 0;
    std::memcpy(&header, image, 2);
    // The average share of the image per element, rounded up to 4: a 40-byte image of 3 elements
    // gives 14, so 16. An empty list takes 12, which also avoids a division by zero. Each write
    // below passes the element's true size.
    uint32_t elementSize = list->count == 0 ? 12 : RoundUp4((header + list->count - 1) / list->count);
    int32_t created = McsCreateList(folder, name, elementSize, list->count, kElementImage);
    if (created != 0) return StoreFailure(created);
    std::vector<CasNode*> elements;
    // The first element is held apart from the chain of the others, so it is fetched separately,
    // and only when the list is not empty.
    if (list->count > 0) elements.push_back(CasFirstArg(list));
    for (CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c)) elements.push_back(CasCellItem(c));
    for (uint32_t index = 0; index < elements.size(); ++index) {
      // WriteElement picks the size and type; this callback adds the destination and the index,
      // counted from 0.
      uint32_t written = WriteElement(elements[index], approximate, [&](uint32_t size, uint8_t type, const void* bytes) {
        return McsWriteListElement(folder, name, size, index, type, bytes);
      });
      if (written != 0) return DropHalfWritten(folder, name);
    }
    return 0;
  });
}

// Works like the list store, but checks the whole shape before anything is created, so a malformed
// matrix leaves an existing variable alone.
uint32_t CasStoreMatrixImage(const char* folder, const char* name, const uint8_t* image, uint8_t approximate) {
  if (image == nullptr) return kCasErrInsufficientMemory;
  return Framed([&]() -> uint32_t {
    CasNode* matrix = ExprDecodeImage(image);
    if (matrix != nullptr && approximate != 0) matrix = CasApproximateTree(matrix);
    if (matrix == nullptr || matrix->opcode != kOpMatrix) return kCasErrInvalidSyntax;
    std::vector<CasNode*> rows = CasArgVector(matrix);
    size_t columns = rows.empty() ? 0 : rows[0]->count;
    if (rows.empty() || columns == 0) return kCasErrInsufficientMemory;
    // Each row must itself be a matrix node and as long as the first: rows of 2 and 3 items give
    // the dimension error.
    for (CasNode* row : rows)
      if (row->opcode != kOpMatrix || row->count != columns) return kCasErrInvalidDimension;
    int32_t created = McsCreateMatrix(folder, name, 4, static_cast<uint32_t>(rows.size()),
                                      static_cast<uint32_t>(columns), kElementImage);
    if (created != 0) return StoreFailure(created);
    for (uint32_t r = 0; r < rows.size(); ++r) {
      std::vector<CasNode*> items = CasArgVector(rows[r]);
      for (uint32_t c = 0; c < items.size(); ++c) {
        uint32_t written = WriteElement(items[c], approximate, [&](uint32_t size, uint8_t type, const void* bytes) {
          return McsWriteMatrixElement(folder, name, size, r, c, type, bytes);
        });
        if (written != 0) return DropHalfWritten(folder, name);
      }
    }
    return 0;
  });
}

// Checks values, names, kinds and lengths before the first store. The pairs are then stored in
// order, and when one fails the ones before it stay stored.
uint32_t CasStoreValuesToNames(const char* folder, const char* namesText, const uint8_t* valuesImage) {
  if (valuesImage == nullptr || namesText == nullptr) return kCasErrInsufficientMemory;
  return Framed([&]() -> uint32_t {
    CasNode* values = ExprDecodeImage(valuesImage);
    std::vector<CasNode*> valueItems, nameItems;
    size_t valueColumns = 0, nameColumns = 0;
    // An empty vector is refused as well, so at least one pair is left to store.
    if (values == nullptr || !VectorElements(values, &valueItems, &valueColumns) || valueItems.empty() ||
        valueColumns != 1)
      return kCasErrInvalidSyntax;
    uint32_t pos = 0;
    uint16_t parseCode = 0;
    CasNode* names = CasParseKeepForm(namesText, &pos, &parseCode);
    if (names == nullptr || parseCode != 0)
      CasRaiseError(static_cast<int16_t>(parseCode != 0 ? parseCode : kCasErrInvalidSyntax));
    // Lists pair with lists and matrices with matrices. A row of names may still take a column of
    // values, since both come out as one column.
    if (names->opcode != values->opcode) return kCasErrIncorrectArgument;
    if (!VectorElements(names, &nameItems, &nameColumns)) return kCasErrIncorrectArgument;
    if (nameItems.size() != valueItems.size() || nameColumns != valueColumns) return kCasErrInvalidDimension;
    for (CasNode* n : nameItems)
      if (n->opcode != kOpVariable) return kCasErrIncorrectArgument;
    // One buffer serves every pair; each value's image is written over the one before.
    std::vector<uint8_t> work(kImageBufferSize, 0);
    for (size_t i = 0; i < nameItems.size(); ++i) {
      // A name may fill all 8 bytes without a terminator; the ninth byte, left zero, ends it.
      char name[9] = {};
      std::memcpy(name, CasVariableName(nameItems[i]), 8);
      // No folder given: each name goes where a store of it alone would
      // (a system variable, a local of the running program, else the
      // current folder).
      char where[9] = {};
      std::strncpy(where, folder, 8);
      // The resolver may rewrite the folder, so it is copied afresh for each name, and the result
      // decides below whether the system rules apply.
      if (int32_t code = McsResolveFolderForWrite(where, name)) return StoreFailure(code);
      CasNode* value = CasCopyTree(valueItems[i]);
      uint32_t size = ExprImageSize(value);
      if (size == 0 || size > kImageBufferSize) return kCasErrInsufficientMemory;
      ExprEncodeImage(&value, work.data(), static_cast<uint16_t>(size));
      CasFreeTree(value);
      uint32_t stored = 0;
      if (std::strcmp(where, "system") == 0) {
        // A system variable holds what a store of it alone writes: a list
        // variable a list, any other a real number (code 32 otherwise).
        if (uint32_t code = StoreSystemValue(where, name, valueItems[i], work.data())) return code;
        continue;
      }
      if (valueItems[i]->opcode == kOpList) {
        // The list store is an entry of its own: on failure it has reset the
        // heap already, so nothing decoded here is touched again.
        stored = CasStoreListImage(where, name, work.data(), 0);
        if (stored != 0) return stored == kCasErrLockedOrProtected ? stored : kCasErrInsufficientMemory;
      } else {
        // A value that is not a list is stored as an expression item holding its image, even when
        // it is a plain number.
        int32_t code = McsStoreItem(where, name, kElementImage, size, work.data());
        if (code != 0) return StoreFailure(code);
      }
    }
    return 0;
  });
}

uint32_t CasStoreStringImage(const char* folder, const char* name, const uint8_t* image) {
  if (image == nullptr) return kCasErrInsufficientMemory;
  return Framed([&]() -> uint32_t {
    CasNode* node = ExprDecodeImage(image);
    if (node == nullptr || node->opcode != kOpString) return kCasErrInvalidSyntax;
    const char* text = CasStringText(node) != nullptr ? CasStringText(node) : "";
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    // Counts the terminator and pads to a multiple of 4: 3 characters take 4 bytes, 4 characters
    // take 8. The padding is zero from the vector's fill.
    uint32_t size = RoundUp4(length + 1);
    std::vector<char> bytes(size, '\0');
    std::memcpy(bytes.data(), text, length);
    int32_t stored = McsStoreItem(folder, name, kItemString, size, bytes.data());
    return stored != 0 ? StoreFailure(stored) : 0;
  });
}

uint32_t CasImageDataType(const uint8_t* image) {
  if (image == nullptr) return 0;
  switch (ExprImageRootOpcode(image)) {
    case kOpReal: return 1;
    case kOpString: return 5;
    case kOpList: return 10;
    case kOpMatrix: return 12;
    // The root alone does not settle this case: the 24-byte form needs a real first part, so the
    // image has to be decoded. If decoding raises an error, the guard stops it and the answer
    // stays the image type.
    case kOpComplex: {
      uint32_t type = kElementImage;
      CasGuard([&] {
        CasNode* n = ExprDecodeImage(image);
        if (n != nullptr && n->count >= 1 && CasFirstArg(n)->opcode == kOpReal) type = kElementComplex;
        CasFreeTree(n);
      });
      return type;
    }
    default: return kElementImage;
  }
}

uint32_t CasItemHoldsList(const char* folder, const char* name) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  // An item that cannot be found counts as holding no list, so the caller sees no storage error.
  if (McsFindItem(folder, name, &type, nullptr, &data, &size) != 0) return 0;
  if (type == kMcsTypeList) return 1;
  return type == kElementImage && data != nullptr && size >= 2 && ExprImageRootOpcode(data) == kOpList ? 1 : 0;
}

// Uses the same element writer as the list store, without approximation, so the types and bytes
// agree with those of a stored list.
uint32_t CasListImageElements(const uint8_t* image, std::vector<CasListElement>* elements) {
  elements->clear();
  if (image == nullptr) return kCasErrInsufficientMemory;
  const uint32_t result = Framed([&]() -> uint32_t {
    CasNode* list = ExprDecodeImage(image);
    if (list == nullptr || list->opcode != kOpList) return kCasErrInvalidSyntax;
    for (CasNode* element : CasArgVector(list)) {
      uint32_t written = WriteElement(element, 0, [&](uint32_t size, uint8_t type, const void* bytes) {
        // The bytes live in a local of WriteElement and are gone after this call, so they are
        // copied.
        const auto* from = static_cast<const uint8_t*>(bytes);
        elements->push_back({type, std::vector<uint8_t>(from, from + size)});
        return 0;
      });
      if (written != 0) return written;
    }
    return 0;
  });
  // A failure halfway must not leave the caller with only the first elements.
  if (result != 0) elements->clear();
  return result;
}

// The result stays null unless the image decodes to a string, because the text is allocated only
// after that check.
char* CasImageToString(const uint8_t* image, uint8_t plain) {
  if (image == nullptr) return nullptr;
  char* out = nullptr;
  Framed([&]() -> uint32_t {
    CasNode* node = ExprDecodeImage(image);
    if (node == nullptr || node->opcode != kOpString) return kCasErrInvalidSyntax;
    const char* text = CasStringText(node) != nullptr ? CasStringText(node) : "";
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    // Plain text needs one extra byte for the terminator, quoted text three: ab takes 3 bytes
    // plain and 5 with its quotes. Quotes inside the text are copied unchanged.
    out = static_cast<char*>(CasAlloc(length + (plain != 0 ? 1 : 3)));
    char* at = out;
    if (plain == 0) *at++ = '"';
    std::memcpy(at, text, length);
    at += length;
    if (plain == 0) *at++ = '"';
    *at = '\0';
    return 0;
  });
  return out;
}

// A null text is treated as an empty one and still gives an image of a string node.
uint8_t* CasStringToImage(const char* text) {
  uint8_t* out = nullptr;
  Framed([&]() -> uint32_t {
    CasNode* node = CasNewString(text != nullptr ? text : "");
    uint32_t size = ExprImageSize(node);
    if (size == 0) return kCasErrInsufficientMemory;
    out = static_cast<uint8_t*>(CasAlloc(size));
    ExprEncodeImage(&node, out, static_cast<uint16_t>(size));
    return 0;
  });
  return out;
}
