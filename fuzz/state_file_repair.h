// The checks of a state file that a fuzzer's mutations almost never pass,
// repaired in its input before the reader sees it, so that the reading goes
// on past them: the memory section's zlib stream (its Adler-32 and its
// end), and the closing checksum byte.
#pragma once

#include <string>

// Follows the file's records as the state-file reader does. A memory
// section's compressed data is inflated as far as it goes (its zlib
// checksum not checked), padded to a whole block and compressed again, its
// length field rewritten; the checksum record's byte is set to the sum the
// reader expects, as the file's last two characters. A file whose records
// cannot be followed is left as it was from there on.
void RepairStateFile(std::string& file);
