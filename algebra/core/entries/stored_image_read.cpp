/*
 * Turns an expression image stored in the handheld's byte order into a tree, from memory or from a
 * file. The file reader fetches the size and the bytes, then leaves checking, byte swapping and
 * decoding to the memory version.
 */
#include "algebra/core/entries/stored_image_read.h"

#include <vector>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/variables/expr_image.h"
#include "storage/hooks/break_suppress.h"
#include "storage/stream/qv_read_file.h"

int CasDecodeStoredImage(uint8_t* image, uint32_t size, CasAppNode** tree) {
  *tree = nullptr;
  // The header word, in the handheld's order, is the size itself.
  const uint32_t header = size >= 2 ? static_cast<uint32_t>(image[0] << 8 | image[1]) : 0;
  // For 8 bytes the image must start with 00 08. This is checked before the swap, which changes
  // the buffer in place.
  if (size < 4 || size % 4 != 0 || header != size) return kExprImageDamaged;
  // Reading a document is never stopped halfway by Break.
  BreakSuppressScope noBreak;
  if (int code = ExprImageSwapSized(image, size, 1)) return code;
  int code = 0;
  CasAppNode* decoded = CasDecodeImageGuarded(image, &code);
  if (code != 0) return code;
  // A null tree without a code counts as damage, so success always comes with a tree.
  if (decoded == nullptr) return kExprImageDamaged;
  *tree = decoded;
  return 0;
}

int CasReadStoredImage(QVReadFile& file, CasAppNode** tree) {
  *tree = nullptr;
  const uint16_t size = file.ReadU16();
  if (!file.IsOk()) return file.GetError();
  if (size == 0) return 0;
  std::vector<uint8_t> image(size, 0);
  file.ReadBytes(image.data(), size);
  if (!file.IsOk()) return file.GetError();
  const int code = CasDecodeStoredImage(image.data(), size, tree);
  if (code != 0) file.SetError(code);
  return code;
}
