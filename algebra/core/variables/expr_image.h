// The stored expression image (ExprImage): the flat byte form in which
// expression trees outlive a calculation in main-memory variables, state
// files and documents.
//
// Layout: a 2-byte header (the image size, a multiple of 4, at most 65,532;
// below 3: no tree), the root node from offset 2, and padding up to the size
// (written as zeros). An encoded node is opcode (1 byte), count (2 bytes,
// unaligned), then its payload: integer: flags, length L, L magnitude bytes,
// 4 zero bytes; real: the 12 OBCD bytes; variable: 8 name bytes; string and
// 213: the text with its NUL; other opcodes: the arguments in order.
//
// Program order: header and counts little-endian, the OBCD exponent word as
// the program keeps it (low byte first), the big integer's sign in bit 0 of
// its flags and its state in bits 1-3. Handheld order: header, counts and
// exponent words byte-swapped, sign in bit 7 and state in bits 4-6.
//
// Every walk is bounded (error 4 when the tree is too deep), decoding never
// reads past the image's size (a damaged image raises 31), and encoding
// never writes past the buffer (error 4). Break is polled for every node.
// Decoding makes only nodes of the shapes the kernel makes: a 213 node
// holds its text as a string argument, and a fraction, complex constant,
// π, e or infinity whose arguments are not what the kernel reads from it is
// a damaged image.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

inline constexpr uint32_t kExprImageMaxSize = 65532;
inline constexpr int kExprImageDamaged = 31;

// When set, encoding and decoding write and read the handheld's order.
// Answers the previous value.
uint32_t CasSetExprImageSwapFlag(uint32_t on);
uint32_t CasGetExprImageSwapFlag();
// 1: big-integer flags go from the handheld's layout to the program's; 0 the other way.
void CasSetExprImageSwapDirection(uint32_t direction);
uint32_t CasGetExprImageSwapDirection();

// 2 + ExprEncodedSize(tree) rounded up to a multiple of 4; 0 when that is
// 65,536 or more.
uint32_t ExprImageSize(CasNode* tree);
uint16_t ExprImageSize16(CasNode* tree);
// The bytes ExprEncode writes (0 for a null tree).
uint32_t ExprEncodedSize(CasNode* tree);

// Writes the header (size) and, when size is 3 or more, the tree from
// buffer + 2; the rest up to size is zeroed. The tree must fit in size.
uint8_t* ExprEncodeImage(CasNode** tree, uint8_t* buffer, uint16_t size);
// Writes one node and its arguments at out (never past end); returns the
// end of what was written.
uint8_t* ExprEncode(CasNode* tree, uint8_t* out, const uint8_t* end);
uint8_t* ExprEncodeArgList(CasArgCell* chain, uint8_t* out, const uint8_t* end);

// Decodes the tree of an image onto the algebra heap, reading no further
// than the size in its header (null when the header is below 3).
CasNode* ExprDecodeImage(const uint8_t* image);
// One node and its arguments from *cursor (never past end), advancing it.
CasNode* ExprDecode(const uint8_t** cursor, const uint8_t* end);
CasArgCell* ExprDecodeArgList(uint16_t n, const uint8_t** cursor, const uint8_t* end);

// The header in the program's own order (read by bytes, swapped when the
// swap flag is set).
uint16_t ExprImageHeader(const uint8_t* image);
// The root's opcode when the header is 3 or more, else 0.
uint8_t ExprImageRootOpcode(const uint8_t* image);
// 4 for header 0 (the tree did not fit), 31 for 2, else 0.
uint32_t ExprImageHeaderStatus(uint16_t header);

// Converts an image in place: direction 1 from the handheld's order to the
// program's, any other value the other way. 0, or the error code (31: the
// tree runs past the image's header or size; the image is then left
// unchanged). Inside an open calculation an error passes to it. It walks the
// bytes where they lie (expr_image_order.cpp): no heap, no started kernel.
int ExprImageSwap(uint8_t* image, int direction);
// The same, reading no more than size bytes (the storage layer's hook).
int ExprImageSwapSized(uint8_t* image, uint32_t size, int direction);
// Installs ExprImageSwapSized as the storage layer's conversion hook. The
// kernel does so when the program starts (heap.cpp), before any state file
// or document is read.
void CasInstallExprImageSwap();

// An operator node (kCasFirstOperator and up) with count 2 or more gets 1 + its chain's length.
CasNode* ExprRecountArgs(CasNode* node);

// Byte-order primitives.
void SwapBytes16(uint8_t* p);
void SwapBytes32InPlace(uint8_t* p);
void SwapObcdExponent(uint8_t* p);
void SwapBySize(uint8_t* p, uint32_t size);  // 2, 4 or 12; other sizes nothing
// Converts *flags between the layouts in the swap direction; returns the sign bit.
uint32_t ConvertBigIntFlags(uint8_t* flags);
