// Expansion of files in the public SZDD compressed format (the magic
// "SZDD" 88 F0 27 33, mode 'A', LZSS over a 4,096-byte window that starts
// filled with blanks): a compressed file's bytes come out expanded, any
// other file's unchanged. The size the header claims is never trusted:
// output stops at the end of the input and at the limit.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Whether the bytes start with the SZDD header.
bool IsSzddCompressed(const std::string& bytes);
// The expanded bytes (bytes themselves when not compressed); false when
// the result would pass maxBytes (out then empty).
bool ExpandSzdd(const std::string& bytes, std::string& out, size_t maxBytes);
// Reads a file and expands it; false (out empty) when it cannot be read or
// it or its expansion passes maxBytes.
bool ReadExpandedFile(const std::string& path, std::string& out, size_t maxBytes);

}  // namespace platform
