/*
 * Turns token text into a malloc'd expression image owned by a unique_ptr, and typed text into the
 * token text that such a parse takes; both report failure to the caller.
 */
#include "plot/table/function_image.h"

#include <cstdlib>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "storage/objects/qv_string.h"

namespace graphtable {

namespace {

constexpr int32_t kNoMemory = 4;

void* ImageAllocate(uint32_t size) { return std::malloc(size); }

}  // namespace

void ParsedImageDeleter::operator()(uint8_t* p) const { std::free(p); }

ParsedImage ParseFunctionImage(const std::string& tokens, int32_t* status) {
  *status = 0;
  // ImageAllocate hands out malloc memory, which is why the deleter releases the image with
  // std::free.
  ParsedImage image(CasParseFunctionText(tokens.c_str(), ImageAllocate, status));
  CasHeapReset();
  if (image == nullptr && *status == 0) *status = kNoMemory;
  return image;
}

bool TokenTextOf(const std::string& text, std::string* tokens) {
  QVString out;
  uint32_t error = 0;
  TokeniseToQVString(&out, QVString(text.c_str()), &error);
  tokens->assign(out.Text());
  // Text that yields no tokens fails even without an error.
  return error == 0 && !tokens->empty();
}

}  // namespace graphtable
