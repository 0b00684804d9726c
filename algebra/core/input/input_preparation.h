// Passes that rewrite expression text in place before it is parsed: the
// calculator's sign characters become ASCII signs, exponent marks of decimal
// literals become explicit powers of ten, escaped quotes inside strings
// become a placeholder byte, and a general replace-all. Texts are calculator
// text; a byte 0xE0-0xFE leads a two-byte character (keyword tokens and
// symbols), so the byte after it is never taken for a sign, digit or quote.
// Every pass leaves the text unchanged when it declines.
#pragma once

#include <cstdint>

// The parse entry's input buffer: texts of at most 30,719 bytes and their NUL.
inline constexpr uint32_t kCasInputTextCapacity = 30720;
// The placeholder of an escaped double quote inside a string.
inline constexpr char kCasEscapedQuote = 0x05;

inline bool CasIsTokenLead(uint8_t byte) { return byte >= 0xE0 && byte <= 0xFE; }

// 0xEC 0xEB -> '-', 0xEC 0xEA -> '+'; while the internal-evaluation flag
// holds 3, 0xEE 0x14 -> the token 0xE0 0x0B.
void CasNormalizeSignChars(char* text);
// The exponent marks of the text (0xE4 0x04 when it has one, else 0xEE 0x03)
// before the first 0x02 0xE0 0x09 become powers of ten: 1.5E3 ->
// (1.5*10^(3)), E3 -> (10^(3)) with a '*' in front where a factor precedes.
// text lives in a buffer of kCasInputTextCapacity bytes; 1 when it rewrote,
// 0 when there was no mark, a string before a mark, or no room for the result.
int CasRewriteExponentMarks(char* text);
// A '1' in front of every 0xE4 0x04 mark that lacks a mantissa or an
// exponent (E3 -> 1E3). Same buffer and results as CasRewriteExponentMarks.
int CasSupplyExponentMantissa(char* text);
// Backslash + double quote -> 0x05 when such a pair follows a double quote
// of the text; 1 when it replaced.
int CasEscapeQuotes(char* text);
// Every backslash + double quote -> 0x05 (the parse entry's form: no
// condition on an earlier quote).
void CasEscapeAllQuotes(char* text);
// Every occurrence of sought -> replacement, left to right. capacity is the
// longest text the buffer holds (it holds capacity + 1 bytes with the NUL);
// 0 when the result would be longer, and the text is unchanged.
int CasReplaceAll(char* text, const char* sought, const char* replacement, int32_t capacity);
