// The defaults of the Program language's services until the interpreter
// installs its own (CasSetProgramServices).
//
// The default converter keeps the parameter text as it is. The default
// writer stores an item of type 72, kind 4: the 8 attribute bytes at offset
// 12 form the text area, and the token form at 20 is the parameter list with
// its NUL followed by the token string with its NUL.
#include "algebra/core/entries/program/program_services.h"

#include <cstdlib>
#include <cstring>

#include "storage/memory/main_memory.h"

namespace {

int32_t DefaultParseParameterList(const char* params, int length, char* out) {
  if (!out || length < 0) return 2;
  if (length > 0) std::memcpy(out, params, static_cast<size_t>(length));
  out[length] = 0;
  return 0;
}

int32_t DefaultStoreFunction(const char* folder, const char* name, const char* params, const char* tokens,
                             uint32_t paramsLength, uint32_t tokensLength, const uint8_t attributes[8], uint8_t) {
  const uint32_t tokenSize = paramsLength + 1 + tokensLength + 1;
  const uint32_t size = (20 + tokenSize + 3) & ~3u;
  uint8_t* data = static_cast<uint8_t*>(std::calloc(size, 1));
  if (!data) return 4;
  const uint32_t header[3] = {8, tokenSize, 4};
  std::memcpy(data, header, sizeof header);
  if (attributes) std::memcpy(data + 12, attributes, 8);
  if (int32_t code = ProgParseParameterList(params, static_cast<int>(paramsLength),
                                            reinterpret_cast<char*>(data + 20))) {
    std::free(data);
    return code;
  }
  std::memcpy(data + 20 + paramsLength + 1, tokens, tokensLength);
  // A function item is never written over: an old one is replaced, and
  // only when the new one has room in its place, so that a failure leaves it.
  int32_t code = kMcsOk;
  uint32_t oldSize = 0;
  if (McsFindItem(folder, name, nullptr, nullptr, nullptr, &oldSize) == kMcsOk)
    code = McsGetFreeBytes(nullptr) + oldSize < size ? kMcsStoreNoRoom : McsDeleteItem(folder, name);
  if (code == kMcsOk) code = McsStoreItem(folder, name, 72, size, data);
  std::free(data);
  if (code == kMcsItemIsLocked || code == kMcsItemProtected || code == kMcsItemNoOverwrite) return 47;
  return code == kMcsOk ? 0 : 4;
}

// Until the interpreter installs its name reader the path splits at the
// first backslash: an empty name gives 38, a part longer than 8 bytes 39.
int32_t DefaultSplitVariablePath(const char* text, uint32_t length, char* folder, char* name) {
  const char* slash = static_cast<const char*>(std::memchr(text, '\\', length));
  const uint32_t folderLength = slash != nullptr ? static_cast<uint32_t>(slash - text) : 0;
  const char* nameStart = slash != nullptr ? slash + 1 : text;
  const uint32_t nameLength = length - static_cast<uint32_t>(nameStart - text);
  if (nameLength == 0) return 38;
  if (folderLength > 8 || nameLength > 8) return 39;
  std::memcpy(folder, text, folderLength);
  folder[folderLength] = '\0';
  std::memcpy(name, nameStart, nameLength);
  name[nameLength] = '\0';
  return 0;
}

// Until the graph window installs its tests there is no graph window.
int32_t NoGraphPlotTest(const OBCD*, const OBCD*) { return -1; }
int32_t NoGraphPxlTest(int16_t, int16_t) { return -1; }

const CasProgramServices kDefault = {DefaultParseParameterList, DefaultStoreFunction, NoGraphPlotTest, NoGraphPxlTest,
                                     DefaultSplitVariablePath};
const CasProgramServices* g_services = &kDefault;

}  // namespace

void CasSetProgramServices(const CasProgramServices* services) { g_services = services ? services : &kDefault; }

int32_t ProgParseParameterList(const char* params, int length, char* out) {
  return g_services->parseParameterList(params, length, out);
}

int32_t ProgStoreFunction(const char* folder, const char* name, const char* params, const char* tokens,
                          uint32_t paramsLength, uint32_t tokensLength, const uint8_t attributes[8], uint8_t flag) {
  return g_services->storeFunction(folder, name, params, tokens, paramsLength, tokensLength, attributes, flag);
}

int32_t ProgStoreFunctionPlain(const char* folder, const char* name, const char* params, const char* tokens,
                               uint32_t paramsLength, uint32_t tokensLength) {
  const uint8_t zero[8] = {};
  return ProgStoreFunction(folder, name, params, tokens, paramsLength, tokensLength, zero, 0);
}

int32_t ProgGraphPlotTest(const OBCD* x, const OBCD* y) {
  return g_services->graphPlotTest != nullptr ? g_services->graphPlotTest(x, y) : -1;
}

int32_t ProgGraphPxlTest(int16_t column, int16_t row) {
  return g_services->graphPxlTest != nullptr ? g_services->graphPxlTest(column, row) : -1;
}

int32_t ProgSplitVariablePath(const char* text, uint32_t length, char* folder, char* name) {
  return g_services->splitVariablePath != nullptr ? g_services->splitVariablePath(text, length, folder, name)
                                                   : DefaultSplitVariablePath(text, length, folder, name);
}
