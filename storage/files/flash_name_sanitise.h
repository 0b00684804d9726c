// Making storage-memory names safe for host file names.
#pragma once

#include <string>

// Rewrites a name in place: two-byte characters with lead byte 0xEC, 0xED or
// 0xEE become their transliteration (or four upper-case hexadecimal digits
// of the two bytes), the characters " * / : < > ? | become "_", and a name
// much longer than its extension is cut to 20 characters behind its last
// backslash, keeping an extension of up to three characters.
void SanitiseFlashName(std::string& name);
// The same, with the extension taken from the first "." of the result
// rather than the last (the form of names read from exchange files).
void SanitiseFlashNameFirstDot(std::string& name);
