// What the guarded entries ask of the Program language: running a token
// text as one Program line, its result written as a stored expression image
// into a 30,720-byte buffer.
#pragma once

#include <cstdint>

// 0 on success, else an error code; *tokens is advanced past what ran.
uint16_t ProgRunEntryLine(const uint8_t** tokens, uint8_t* resultImage);
