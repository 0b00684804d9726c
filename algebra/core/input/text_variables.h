// Program and function items of main memory (types 71 and 72): their header
// words, their texts, compiling a stored program into its token form (each
// statement tokenised with the structure pass, jump addresses resolved), and
// storing a typed function body as a new item.
//
// Item data (u32 words in host order): 0 source size (bytes of the text area
// from offset 12), 4 token size (0 when not compiled), 8 kind word (0-4),
// then the text area (attribute words for kinds 3 and 4; the parameter text
// with its NUL and the body, 0xFF at its end), then the token form (the
// converted parameter list with its NUL and the statements' token strings),
// padded to a multiple of 4.
#pragma once

#include <cstdint>

inline constexpr uint8_t kProgramItemType = 71;
inline constexpr uint8_t kFunctionItemType = 72;

// start and end (the byte after the text's NUL) of the item's text and the
// reported kind; start and end stay as they are when there is no text. size
// bounds the search for the NUL. 0, or 32 for another type or a damaged item.
int32_t GetTextVarBody(const uint32_t* data, uint32_t size, uint8_t type, const char** start, const char** end,
                       uint8_t* kind);
int32_t GetNamedTextVarBody(const char* folder, const char* name, const char** start, const char** end,
                            uint8_t* kind);
int32_t ReadTextVarKind(const char* folder, const char* name, uint32_t* kind);
int32_t ReadTextVarAttributes(const char* folder, const char* name, uint8_t words[8]);
int32_t WriteTextVarAttributes(const char* folder, const char* name, const uint8_t words[8]);
// Where the token body of a function text variable starts in its item and
// how long it is (the token size word less the parameter text); 0, or 4 for
// a missing item or one whose texts or token size reach past its end.
int32_t GetTextVarTokens(const char* folder, const char* name, uint32_t* offset, uint32_t* length);

// Compiles the stored program: 0 or an error code (4 item missing or memory,
// 32 not a program or function, 2 a block left open, any tokeniser or
// structure error with errorPos at the start of the failing statement).
int32_t CompileProgramItem(const char* folder, const char* name, uint32_t* errorPos);

// A typed function definition: the text is tokenised as an expression and
// stored with its parameter text through the Program language's writer.
int32_t StoreTokenisedText(const char* folder, const char* name, const char* text, const char* params,
                           const uint8_t attributes[8], uint32_t* errorPos);
int32_t StoreTokenisedFunction(const char* folder, const char* name, const char* text, const char* params,
                               const uint8_t attributes[8], uint32_t* errorPos);
