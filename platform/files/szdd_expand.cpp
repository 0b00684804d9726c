#include "platform/files/szdd_expand.h"

#include <cstdint>
#include <cstring>

#include "platform/files/files.h"

namespace platform {

namespace {

constexpr unsigned char kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
// Magic, mode, the missing last character of the name, the size (4 bytes).
constexpr size_t kHeaderBytes = 14;
constexpr size_t kWindowBytes = 4096;
// Where the first byte goes into the window.
constexpr size_t kWindowStart = kWindowBytes - 16;

}  // namespace

bool IsSzddCompressed(const std::string& bytes) {
  return bytes.size() >= kHeaderBytes && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0 && bytes[8] == 'A';
}

bool ExpandSzdd(const std::string& bytes, std::string& out, size_t maxBytes) {
  out.clear();
  if (!IsSzddCompressed(bytes)) {
    if (bytes.size() > maxBytes) return false;
    out = bytes;
    return true;
  }
  unsigned char window[kWindowBytes];
  std::memset(window, ' ', sizeof window);
  size_t position = kWindowStart;
  size_t at = kHeaderBytes;
  const size_t end = bytes.size();
  auto put = [&](unsigned char c) {
    if (out.size() >= maxBytes) return false;
    out.push_back(static_cast<char>(c));
    window[position] = c;
    position = (position + 1) % kWindowBytes;
    return true;
  };
  while (at < end) {
    const unsigned control = static_cast<unsigned char>(bytes[at++]);
    for (int bit = 0; bit < 8 && at < end; ++bit) {
      if (control & (1u << bit)) {
        if (!put(static_cast<unsigned char>(bytes[at++]))) {
          out.clear();
          return false;
        }
        continue;
      }
      if (at + 1 >= end) return true;  // a match cut off by the end of the input
      const unsigned low = static_cast<unsigned char>(bytes[at]), high = static_cast<unsigned char>(bytes[at + 1]);
      at += 2;
      size_t from = low | ((high & 0xF0u) << 4);
      const unsigned length = (high & 0x0Fu) + 3;
      for (unsigned i = 0; i < length; ++i) {
        // Read before the write: a match may overlap what it writes.
        const unsigned char c = window[from];
        from = (from + 1) % kWindowBytes;
        if (!put(c)) {
          out.clear();
          return false;
        }
      }
    }
  }
  return true;
}

bool ReadExpandedFile(const std::string& path, std::string& out, size_t maxBytes) {
  out.clear();
  std::string bytes;
  if (!ReadWholeFile(path, bytes, maxBytes)) return false;
  return ExpandSzdd(bytes, out, maxBytes);
}

}  // namespace platform
