#include "algebra/core/entries/stored_results.h"

#include <cstring>
#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/numbers/approximation.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint8_t kItemString = 5;

// Storage codes of a locked or protected variable.
uint32_t StoreFailure(int32_t storageCode) {
  return storageCode == 50 || storageCode == 52 || storageCode == 53 ? kCasErrLockedOrProtected
                                                                     : kCasErrInsufficientMemory;
}

uint32_t RoundUp4(uint32_t n) { return (n + 3) & ~3u; }

// The frame of the storing entries: a guard, the heap reset when the result
// is non-zero, the interface state reset.
template <class Work>
uint32_t Framed(Work&& work) {
  uint32_t result = 0;
  int code = CasGuard([&] {
    CasBreakCheck();
    result = work();
  });
  if (code != 0) result = static_cast<uint32_t>(code);
  if (result != 0) CasHeapReset();
  CasResetApiState();
  return result;
}

uint32_t WriteElement(const char* folder, const char* name, uint32_t index, CasNode* element, uint8_t approximate) {
  CasNumberRecord record;
  if (element->opcode == kOpReal || (approximate != 0 && CasIsRealNumberResult(element))) {
    CasNodeToReal(element, &record.re);
    return McsWriteListElement(folder, name, 12, index, kElementReal, record.re.b);
  }
  if ((element->opcode == kOpComplex && CasFirstArg(element)->opcode == kOpReal) ||
      (approximate != 0 && CasIsNumberResult(element))) {
    CasNodeToNumberRecord(element, &record);
    return McsWriteListElement(folder, name, 24, index, kElementComplex, &record);
  }
  CasNode* copy = CasCopyTree(element);
  uint32_t size = ExprImageSize(copy);
  if (size == 0) return 4;
  std::vector<uint8_t> image(size, 0);
  ExprEncodeImage(&copy, image.data(), static_cast<uint16_t>(size));
  CasFreeTree(copy);
  return McsWriteListElement(folder, name, size, index, kElementImage, image.data());
}

}  // namespace

uint32_t CasIsSystemList(const char* folder, const char* name) {
  if (folder == nullptr || name == nullptr || std::strcmp(folder, "system") != 0) return 0;
  return std::strlen(name) == 5 && std::strncmp(name, "list", 4) == 0 && name[4] >= '1' && name[4] <= '6' ? 1 : 0;
}

uint32_t CasStoreListImage(const char* folder, const char* name, const uint8_t* image, uint8_t approximate) {
  if (image == nullptr) return kCasErrInsufficientMemory;
  return Framed([&]() -> uint32_t {
    CasNode* list = ExprDecodeImage(image);
    if (list != nullptr && approximate != 0) list = CasApproximateTree(list);
    if (list == nullptr || list->opcode != kOpList) return kCasErrInvalidSyntax;
    uint16_t header = 0;
    std::memcpy(&header, image, 2);
    uint32_t elementSize = list->count == 0 ? 12 : RoundUp4((header + list->count - 1) / list->count);
    int32_t created = McsCreateList(folder, name, elementSize, list->count, kElementImage);
    if (created != 0) return StoreFailure(created);
    std::vector<CasNode*> elements;
    if (list->count > 0) elements.push_back(CasFirstArg(list));
    for (CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c)) elements.push_back(CasCellItem(c));
    for (uint32_t index = 0; index < elements.size(); ++index) {
      if (WriteElement(folder, name, index, elements[index], approximate) != 0) {
        McsDeleteItem(folder, name);
        if (CasIsSystemList(folder, name)) McsCreateList(folder, name, 12, 0, kElementReal);
        return kCasErrInsufficientMemory;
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

char* CasImageToString(const uint8_t* image, uint8_t plain) {
  if (image == nullptr) return nullptr;
  char* out = nullptr;
  Framed([&]() -> uint32_t {
    CasNode* node = ExprDecodeImage(image);
    if (node == nullptr || node->opcode != kOpString) return kCasErrInvalidSyntax;
    const char* text = CasStringText(node) != nullptr ? CasStringText(node) : "";
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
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
