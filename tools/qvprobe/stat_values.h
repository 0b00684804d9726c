// Values of `qvprobe stat` lines: splitting a line into words, reading
// argument literals (numbers, complex pairs, list and matrix literals,
// names, quoted texts, `-`), storing literals as main-memory variables and
// writing variables and numbers back as text.
//
// Literal forms: a number as `qvprobe bcd` reads it; `(RE,IM)`; a list
// `{1,(2,3),"a",@x+1}` (real, complex, string and expression-image
// elements; `@TEXT` is an image the kernel makes from TEXT); a matrix
// `[[1,2],[3,4]]` (no strings). Output forms: numbers as `bcd` prints them,
// `(RE,IM)`, lists `{...}` and matrices `[[...],[...]]` whose elements are a
// number, `(RE,IM)`, a decimal integer (4-byte integer elements; other
// sizes `#HEX`), `"text"` or `@HEX` (the bytes of an image).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/complex_pair.h"

namespace statprobe {

struct StatArg {
  enum Kind { kNumber, kComplex, kVariable, kText, kNone };
  Kind kind = kNone;
  CBCD value{};         // kNumber: re; kComplex: both parts
  std::string folder;   // kVariable: the variable (a stored literal or a name)
  std::string name;
  std::string text;     // kText: the text without its quotes
};

// Splits at blanks outside (), {}, [] and "" quotes; false when a bracket
// or quote is left open.
bool SplitWords(const std::string& line, std::vector<std::string>* words);
// A fresh main memory with "@APLWORK" and the algebra kernel ready; false
// when the kernel has no arena.
bool StartStatKernel();

// Splits the inside of a bracketed literal at commas outside brackets and
// quotes.
std::vector<std::string> SplitElements(const std::string& inside);

bool ParseNumber(const std::string& word, OBCD* out);
bool ParseComplex(const std::string& word, CBCD* out);
// FOLDER\NAME or NAME (folder "main"); false when it is no plain name.
bool ParseName(const std::string& word, std::string* folder, std::string* name);

// Stores a literal (number, complex pair, list or matrix) as the variable;
// 0, a storage code, or -1 with *problem set for a malformed literal.
int32_t StoreLiteral(const std::string& word, const std::string& folder, const std::string& name,
                     std::string* problem);

// Reads one argument word; list and matrix literals are stored as
// main\<storeName>. False with *problem set for a malformed word.
bool ParseArg(const std::string& word, const std::string& storeName, StatArg* arg, std::string* problem);

// An expression image the kernel makes from the text; false with *problem
// set when the kernel refuses the text.
bool MakeImage(const std::string& text, std::vector<uint8_t>* image, std::string* problem);

std::string NumberText(const OBCD& x);
std::string ComplexText(const CBCD& z);
// The variable as text; *code receives the lookup's code ("" when not 0).
std::string VariableText(const std::string& folder, const std::string& name, int32_t* code);

// The names of the items in a folder, in stored order.
std::vector<std::string> FolderItemNames(const char* folder);

}  // namespace statprobe
