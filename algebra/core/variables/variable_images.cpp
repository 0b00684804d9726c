#include "algebra/core/variables/variable_images.h"

#include <cstring>
#include <string>

#include "algebra/core/tree/constants.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/tree/result_word.h"
#include "storage/memory/local_levels.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint8_t kTypeReal = 1;
constexpr uint8_t kTypeComplex = 2;
constexpr uint8_t kTypeString = 5;
constexpr uint8_t kTypeList = 10;
constexpr uint8_t kTypeMatrix = 12;
constexpr uint8_t kTypeImage = 18;
constexpr uint8_t kTypeProgram = 71;
constexpr uint8_t kTypeFunction = 72;

constexpr int32_t kMcsNotFound = 48;

// Maps a main-memory store answer to the kernel's: 0, 47 or 4.
uint32_t StoreCode(int32_t code) {
  if (code == 0) return 0;
  if (code == 50 || code == 52 || code == 53) return 47;
  return 4;
}

// Recurrence variables: FStep and the sequence terms and initial values.
bool IsRecurrenceToken(const char* name) {
  auto lead = static_cast<uint8_t>(name[0]);
  if (lead != 0xE4 || name[2] != '\0') return false;
  auto t = static_cast<uint8_t>(name[1]);
  return t == 0x2E || (t >= 0x36 && t <= 0x44) || (t >= 0x49 && t <= 0x51) || (t >= 0x55 && t <= 0x57);
}

OBCD ReadObcd(const uint8_t* p) {
  OBCD x;
  std::memcpy(x.b, p, 12);
  return x;
}

// A stored real as a node, or null with *code for an error value.
CasNode* RealToNode(const OBCD& x, uint16_t* code) {
  switch (BcdClassify(&x)) {
    case kBcdClassTrue: return CasNewResultWord(kCasResultTrue);
    case kBcdClassFalse: return CasNewResultWord(kCasResultFalse);
    case kBcdClassPlusInfinity: return CasPlusInfinity();
    case kBcdClassMinusInfinity: return CasMinusInfinity();
    case kBcdClassFinite: return CasNewReal(x);
    case kBcdClassUndefined: return CasNewResultWord(kCasResultUndefined);
    default: {
      uint16_t c = BcdErrorCode(&x);
      *code = (c == 31 || c == 0) ? 1 : (c == 3 ? 33 : c);
      return nullptr;
    }
  }
}

// A list variable as a list node, element by element; the first element
// that fails ends the read with its code.
CasNode* ListItemToNode(const char* folder, const char* name, uint16_t* code) {
  uint16_t count = 0;
  if (McsGetListSize(folder, name, nullptr, nullptr, nullptr, &count) != 0) {
    *code = 58;
    return nullptr;
  }
  CasNode* list = CasNewNode(kOpList, 0);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    uint8_t* data = nullptr;
    uint8_t type = 0;
    if (McsGetListElement(folder, name, i, &size, &data, &type) != 0) {
      CasFreeTree(list);
      *code = 58;
      return nullptr;
    }
    uint16_t elementCode = 0;
    CasNode* element = CasItemValueToNode(data, type, size, 0, &elementCode);
    if (elementCode != 0) {
      CasFreeTree(element);
      CasFreeTree(list);
      *code = elementCode;
      return nullptr;
    }
    CasAppendArg(list, element);
  }
  return list;
}

// A matrix variable as a matrix node of row nodes; strings are no matrix
// elements (they read as Undefined).
CasNode* MatrixItemToNode(const char* folder, const char* name, uint16_t* code) {
  uint16_t rows = 0;
  uint16_t columns = 0;
  if (McsGetMatrixSize(folder, name, nullptr, nullptr, nullptr, &rows, &columns) != 0 || rows == 0 ||
      columns == 0) {
    *code = 58;
    return nullptr;
  }
  CasNode* matrix = CasNewNode(kOpMatrix, 0);
  for (uint32_t r = 0; r < rows; ++r) {
    CasNode* row = CasNewNode(kOpMatrix, 0);
    for (uint32_t c = 0; c < columns; ++c) {
      uint32_t size = 0;
      uint8_t* data = nullptr;
      uint8_t type = 0;
      uint16_t elementCode = 0;
      CasNode* element = nullptr;
      if (McsGetMatrixElement(folder, name, r, c, &size, &data, &type) == 0)
        element = CasItemValueToNode(data, type, size, 1, &elementCode);
      else
        elementCode = 58;
      if (elementCode != 0) {
        CasFreeTree(element);
        CasFreeTree(row);
        CasFreeTree(matrix);
        *code = elementCode;
        return nullptr;
      }
      CasAppendArg(row, element);
    }
    CasAppendArg(matrix, row);
  }
  return matrix;
}

}  // namespace

namespace {

// An item named without a folder: a system variable (its storage name
// already worked out) in "system", else the local folders of the running
// programs and functions from the innermost level down, the current folder
// and "library".
int32_t FindUnqualifiedItem(char folder[9], const char* name, bool system, const char* storage, uint8_t* type,
                            uint8_t** record, uint8_t** data, uint32_t* size) {
  if (system) {
    std::strcpy(folder, "system");
    return McsFindItem(folder, storage, type, record, data, size);
  }
  for (uint32_t level = LocalLevel(); level >= 1; --level) {
    char local[9] = {};
    LocalFolderName(local, level);
    if (McsFindItem(local, name, type, record, data, size) == 0) {
      std::memcpy(folder, local, 9);
      return -1;
    }
  }
  char current[8] = {};
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  if (McsGetCurrentFolder(current, &entry, &index) == 0) {
    std::memcpy(folder, current, 8);
    folder[8] = '\0';
    if (McsFindItem(folder, name, type, record, data, size) == 0) return 0;
  }
  std::strcpy(folder, "library");
  return McsFindItem(folder, name, type, record, data, size);
}

}  // namespace

int32_t CasFindVariableItem(char folder[9], const char* name, uint8_t* type, uint8_t** record, uint8_t** data,
                            uint32_t* size) {
  if (folder[0] != '\0') {
    int32_t code = McsFindItem(folder, name, type, record, data, size);
    return code == 0 ? 0 : (code == kMcsNotFound ? kMcsNotFound : code);
  }
  char storage[16] = {};
  const bool system = NormalizeVarName(name, storage);
  return FindUnqualifiedItem(folder, name, system, storage, type, record, data, size);
}

CasNode* CasItemValueToNode(const uint8_t* data, uint8_t type, uint32_t size, uint8_t noStrings, uint16_t* code) {
  switch (type) {
    case kTypeReal:
      if (size >= 12) {
        CasNode* n = RealToNode(ReadObcd(data), code);
        return n != nullptr ? n : CasNewResultWord(*code);
      }
      break;
    case kTypeComplex:
      if (size >= 24) {
        OBCD re = ReadObcd(data);
        if (BcdClassify(&re) != kBcdClassFinite) {
          CasNode* n = RealToNode(re, code);
          return n != nullptr ? n : CasNewResultWord(*code);
        }
        return CasNewComplexReal(re, ReadObcd(data + 12));
      }
      break;
    case kTypeString:
      if (!noStrings) {
        const void* nul = std::memchr(data, 0, size);
        size_t n = nul != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - data) : size;
        char* text = static_cast<char*>(CasAlloc(static_cast<uint32_t>(n + 1)));
        std::memcpy(text, data, n);
        text[n] = '\0';
        CasNode* s = CasNewString(text);
        CasFree(text);
        return s;
      }
      break;
    case kTypeImage:
      if (size >= 2 && ExprImageHeader(data) <= size) {
        CasNode* tree = ExprDecodeImage(data);
        if (tree != nullptr) return tree;
      }
      break;
    default: break;
  }
  return CasNewResultWord(kCasResultUndefined);
}

namespace {

// A variable found for a read: its item and where it was found.
struct FoundVariable {
  char where[9] = {};
  char storage[16] = {};
  bool system = false;
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
};

// The last reads of names without a folder that found their item. A
// program's loop reads the same few variables on every pass, and stores
// numbers in place between the reads: while the store's layout is as it was
// (McsLayoutUnchangedSince: no item added, removed, moved or renamed, no
// folder selected or made) at the same local level, the search finds the
// same item again, whose type is read from its record anew.
struct KeptRead {
  char name[17] = {};
  uint32_t epoch = 0;
  uint32_t level = 0;
  bool valid = false;
  bool local = false;
  uint8_t* record = nullptr;
  FoundVariable found;
};
constexpr size_t kKeptReads = 4;
KeptRead g_keptReads[kKeptReads];
size_t g_nextKeptRead = 0;

const KeptRead* KeptReadOf(const char* name) {
  const uint32_t epoch = McsStoreEpoch();
  for (KeptRead& k : g_keptReads) {
    if (!k.valid || k.name[0] != name[0] || std::strcmp(k.name, name) != 0) continue;
    if (k.level != LocalLevel() || (k.epoch != epoch && !McsLayoutUnchangedSince(k.epoch))) return nullptr;
    k.epoch = epoch;
    k.found.type = k.record[McsItemRecord::kType];
    return &k;
  }
  return nullptr;
}

void KeepRead(const char* name, const FoundVariable& v, uint8_t* record, bool local) {
  if (std::strlen(name) >= sizeof KeptRead::name || record == nullptr) return;
  KeptRead& k = g_keptReads[g_nextKeptRead];
  g_nextKeptRead = (g_nextKeptRead + 1) % kKeptReads;
  for (KeptRead& other : g_keptReads)
    if (other.valid && std::strcmp(other.name, name) == 0) other.valid = false;
  std::strcpy(k.name, name);
  k.epoch = McsStoreEpoch();
  k.level = LocalLevel();
  k.valid = true;
  k.local = local;
  k.record = record;
  k.found = v;
}

// The search of a read (a name without a folder in the local folders, the
// current folder and "library", or in "system" for a system variable);
// false with *code set when there is nothing to read.
bool FindForRead(const char* name, const char* folder, uint16_t* code, uint8_t* local, FoundVariable* v) {
  *code = 0;
  if (local != nullptr) *local = 0;
  // A recurrence token read while the flag is set answers without a search.
  const bool keepable = folder == nullptr && CasGetRecurrenceFlag() == 0;
  if (keepable) {
    if (const KeptRead* k = KeptReadOf(name)) {
      *v = k->found;
      if (k->local && local != nullptr) *local = 1;
      return true;
    }
  }
  if (folder != nullptr) {
    std::strncpy(v->where, folder, 8);
  } else if (NormalizeVarName(name, v->storage)) {
    v->system = true;
    if (CasGetRecurrenceFlag() != 0 && IsRecurrenceToken(name)) {
      *code = 1;
      return false;
    }
  }
  uint8_t* record = nullptr;
  // A name without a folder has been normalised above already.
  int32_t found = folder != nullptr
                      ? CasFindVariableItem(v->where, name, &v->type, &record, &v->data, &v->size)
                      : FindUnqualifiedItem(v->where, name, v->system, v->storage, &v->type, &record, &v->data, &v->size);
  if (found == -1 && local != nullptr) *local = 1;
  if (found != 0 && found != -1) {
    *code = v->system ? 33 : 1;
    return false;
  }
  if (keepable) KeepRead(name, *v, record, found == -1);
  return true;
}

// The stored expression image of a found variable, in the heap.
uint8_t* ImageOf(const char* name, const FoundVariable& v, uint16_t* code) {
  CasNode* node = nullptr;
  switch (v.type) {
    case kTypeImage: {
      if (v.size < 2 || ExprImageHeader(v.data) > v.size || ExprImageHeader(v.data) < 2) {
        *code = kExprImageDamaged;
        return nullptr;
      }
      auto* copy = static_cast<uint8_t*>(CasAlloc(v.size));
      std::memcpy(copy, v.data, v.size);
      return copy;
    }
    case kTypeReal:
    case kTypeComplex:
      if (v.size < (v.type == kTypeReal ? 12u : 24u)) {
        *code = 58;
        return nullptr;
      }
      node = RealToNode(ReadObcd(v.data), code);
      if (node == nullptr) return nullptr;
      if (v.type == kTypeComplex && node->opcode == kOpReal) {
        CasFreeTree(node);
        node = CasNewComplexReal(ReadObcd(v.data), ReadObcd(v.data + 12));
      }
      break;
    case kTypeString: node = CasItemValueToNode(v.data, v.type, v.size, 0, code); break;
    case kTypeProgram:
    case kTypeFunction: *code = 8; return nullptr;
    case kTypeList:
    case kTypeMatrix:
    {
      const char* item = v.system ? v.storage : name;
      node = v.type == kTypeList ? ListItemToNode(v.where, item, code) : MatrixItemToNode(v.where, item, code);
    }
      if (node == nullptr) return nullptr;
      break;
    default: *code = 58; return nullptr;
  }
  uint32_t imageSize = ExprImageSize(node);
  if (imageSize == 0) {
    CasFreeTree(node);
    *code = 1;
    return nullptr;
  }
  auto* image = static_cast<uint8_t*>(CasAlloc(imageSize));
  ExprEncodeImage(&node, image, static_cast<uint16_t>(imageSize));
  CasFreeTree(node);
  return image;
}

}  // namespace

uint8_t* CasReadVariableImage(const char* name, const char* folder, uint16_t* code, uint8_t* local) {
  FoundVariable v;
  if (!FindForRead(name, folder, code, local, &v)) return nullptr;
  return ImageOf(name, v, code);
}

bool CasReadVariableTree(const char* name, CasNode** tree, uint16_t* code, uint8_t* local) {
  *tree = nullptr;
  FoundVariable v;
  if (!FindForRead(name, nullptr, code, local, &v)) return false;
  if (v.type == kTypeReal && v.size >= 12) {
    // A finite real as its image decodes: the number node marked constant
    // only (a running program's loop reads its numbers on every pass,
    // without writing and reading an image each time).
    const OBCD x = ReadObcd(v.data);
    if (BcdClassify(&x) == kBcdClassFinite) {
      *tree = CasNewReal(x);
      (*tree)->flags = kCasConstant;
      return true;
    }
  }
  uint8_t* image = ImageOf(name, v, code);
  if (image == nullptr) return false;
  *tree = ExprDecodeImage(image);
  CasFree(image);
  return true;
}

uint32_t CasStoreImage(const uint8_t* image, const char* folder, const char* name, uint32_t size) {
  return StoreCode(McsStoreItem(folder, name, kTypeImage, size, image));
}

uint32_t CasStoreImageInCurrentFolder(const uint8_t* image, const char* name, uint32_t size) {
  char current[9] = {};
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  if (McsGetCurrentFolder(current, &entry, &index) != 0) return 4;
  current[8] = '\0';
  return CasStoreImage(image, current, name, size);
}

int32_t CasReadAnswerText(char* out) {
  uint8_t type = 0;
  uint8_t* record = nullptr;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  out[0] = '\0';
  if (McsFindItem("@APLWORK", "Answer", &type, &record, &data, &size) != 0 || type != kTypeString) return -1;
  if (size > kCasAnswerTextLimit) return 4;
  const void* nul = std::memchr(data, 0, size);
  size_t n = nul != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - data) : size;
  std::memcpy(out, data, n);
  out[n] = '\0';
  return 0;
}

int32_t CasStoreAnswerText(const char* text) {
  McsDeleteItem("@APLWORK", "Answer");
  size_t length = std::strlen(text);
  uint32_t size = static_cast<uint32_t>((length & ~size_t{3}) + 4);
  // The item is NUL-padded to its size (the text fits with at least one NUL).
  std::string block(size, '\0');
  std::memcpy(block.data(), text, length);
  return McsStoreItem("@APLWORK", "Answer", kTypeString, size, block.data());
}
