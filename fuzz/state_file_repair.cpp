/*
 * Walks a state file's tagged records with one cursor and a running 8-bit sum, editing the string
 * in place. Each field read moves the cursor and adds to the sum, so the closing byte comes out
 * right only if fields are taken in file order with their proper widths. A memory section is
 * replaced by a freshly compressed block and then read again, so the sum covers the new bytes. The
 * walk ends at the checksum record, an unknown tag or the first field that fails.
 */
#include "fuzz/state_file_repair.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "storage/files/flash_objects.h"
#include "storage/files/memory_images.h"
#include "storage/files/state_file.h"
#include "storage/memory/main_memory_layout.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Adds the low bytes of the value modulo 256: 0x0123 over 2 bytes gives 0x01 + 0x23 = 0x24.
uint8_t ByteSum(uint32_t value, int bytes) {
  uint8_t sum = 0;
  for (int i = 0; i < bytes; ++i) sum = static_cast<uint8_t>(sum + ((value >> (8 * i)) & 0xFF));
  return sum;
}

// The reader's fields over the text: hexadecimal numbers after optional
// white space, and raw blocks, with the 8-bit sum the reader keeps.
struct FieldReader {
  std::string& text;
  size_t at = 0;
  uint8_t sum = 0;

  // Takes up to the given number of digits and stops early at a non-digit, so "1f " read as 4
  // digits yields 0x1F. With no digit at all it fails and leaves value and sum alone, though white
  // space stays skipped.
  bool Hex(uint32_t& value, int digits) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    uint32_t result = 0;
    int taken = 0;
    while (taken < digits && at < text.size() && HexDigit(text[at]) >= 0) {
      result = (result << 4) | static_cast<uint32_t>(HexDigit(text[at++]));
      ++taken;
    }
    if (taken == 0) return false;
    value = result;
    sum = static_cast<uint8_t>(sum + ByteSum(result, digits / 2));
    return true;
  }
  bool Raw(uint32_t count) {
    // The cursor never passes the end of the text, so this subtraction cannot wrap, whereas at +
    // count might.
    if (count > text.size() - at) return false;
    for (uint32_t i = 0; i < count; ++i) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(text[at + i]));
    at += count;
    return true;
  }
  bool Name() {
    uint32_t length = 0;
    return Hex(length, 4) && length != 0 && Raw(length);
  }
};

// What the compressed bytes inflate to, as far as they go, as one whole
// block compressed again; empty when nothing inflates.
std::string RecompressedBlock(const std::string& compressed) {
  if (compressed.size() < 2) return std::string();
  std::vector<uint8_t> block(kMcsBlockSize, 0);
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return std::string();
  // The two header bytes are skipped and the trailer never reached: the
  // raw deflate data alone, without its checksum.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + 2));
  z.avail_in = static_cast<uInt>(compressed.size() - 2);
  z.next_out = block.data();
  z.avail_out = kMcsBlockSize;
  // Stops at a full block, the stream's end or an error; bytes not reached keep their zero fill.
  while (z.avail_out > 0 && inflate(&z, Z_NO_FLUSH) == Z_OK) {
  }
  const uLong produced = z.total_out;
  inflateEnd(&z);
  if (produced == 0) return std::string();
  uLongf size = compressBound(kMcsBlockSize);
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, block.data(), kMcsBlockSize, 1) != Z_OK) return std::string();
  out.resize(size);
  return out;
}

std::string Hex8(uint32_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = digits[value & 15];
  return out;
}

}  // namespace

void RepairStateFile(std::string& file) {
  FieldReader r{file};
  uint32_t value = 0;
  if (!r.Hex(value, 4) || !r.Hex(value, 4)) return;  // version, folder count
  for (;;) {
    uint32_t tag = 0;
    if (!r.Hex(tag, 2)) return;
    if (tag == kFlashFolderTag) {
      if (!r.Name() || !r.Hex(value, 4)) return;
    } else if (tag == kFlashFileTag) {
      uint32_t size = 0;
      if (!r.Name() || !r.Hex(value, 2) || !r.Hex(value, 2) || !r.Hex(size, 8) || !r.Raw(size)) return;
    } else if (tag == kMemorySectionTag) {
      uint32_t length = 0;
      if (!r.Hex(value, 8) || !r.Hex(value, 8)) return;
      // Taken before the length is read, so white space ahead of it is replaced too.
      const size_t lengthStart = r.at;
      const uint8_t sumBefore = r.sum;
      if (!r.Hex(length, 8) || length > file.size() - r.at) return;
      const std::string repaired = RecompressedBlock(file.substr(r.at, length));
      if (repaired.empty()) {
        if (!r.Raw(length)) return;
        continue;
      }
      // The field and the data written again; the sum as the reader will
      // take them.
      file.replace(lengthStart, r.at + length - lengthStart, Hex8(static_cast<uint32_t>(repaired.size())) + repaired);
      r.at = lengthStart;
      // Takes back the old length's bytes, which would otherwise be counted twice.
      r.sum = sumBefore;
      if (!r.Hex(length, 8) || !r.Raw(length)) return;
    } else if (tag == kChecksumTag) {
      // Brings the total to 0 modulo 256, the tag just read included: a sum of 0x24 gives 0xDC, a
      // sum of 0 gives 0.
      const auto expected = static_cast<uint8_t>(256 - r.sum);
      static const char digits[] = "0123456789abcdef";
      // Drops the old checksum digits and anything after them.
      file.resize(r.at);
      file += digits[expected >> 4];
      file += digits[expected & 15];
      return;
    } else {
      return;
    }
  }
}
