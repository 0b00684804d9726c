// The 100 graph functions of the Graph & Table application. Function n
// (1 to 100; line k of sheet s is n = 20·s + k) is a function text variable
// (item type 72) of folder "system" named by its family's prefix and n: y<n>,
// x<n>, r<n>, the shade name, or the pair xt<n> and yt<n>. An 8-byte
// attribute block at offset 12 of the item's data (when the header word at
// offset 8 is 4) holds its type, line style, selection and colour; an item
// with another header word is shown in the default colour of its number.
#pragma once

#include <cstdint>
#include <cstring>

namespace graphtable {

inline constexpr uint32_t kGraphFunctionCount = 100;
inline constexpr uint32_t kGraphSheetCount = 5;
inline constexpr uint32_t kGraphSheetLines = 20;
inline constexpr const char* kGraphFolder = "system";
// Item names are at most 8 bytes; buffers for them hold this many.
inline constexpr uint32_t kGraphNameSize = 16;
// The header of a function item: source size, token size, format word and
// the attribute block.
inline constexpr uint32_t kFunctionItemHeaderSize = 20;

// The 32-bit word at offset of item data, in main memory's byte order.
inline uint32_t ItemWord(const uint8_t* data, uint32_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, data + offset, 4);
  return value;
}

// The attribute block, in main memory's own byte order.
struct GraphAttributes {
  uint16_t type = 0;      // type id (graph_function_types.h)
  uint8_t style = 0;      // line style 0 to 6
  uint8_t selected = 0;   // 1: drawn and tabulated
  uint16_t colour = 0;    // RGB565
  uint16_t reserved = 0;  // written 0

  void ToBytes(uint8_t out[8]) const;
  static GraphAttributes FromBytes(const uint8_t in[8]);
};

// The type's prefix and, with a number of 0 or more, its decimal digits;
// an empty text for an unknown type. out holds kGraphNameSize bytes.
void GraphFunctionName(char* out, uint16_t type, int32_t number);
// Appends the type's relation character (nothing for a type without one).
void AppendRelationSymbol(char* text, uint16_t type);
// By n mod 5: 1 blue 0x633F, 2 red 0xF986, 3 green 0x0660, 4 magenta 0xF99B,
// 0 black 0x0000.
uint16_t DefaultGraphColour(int32_t number);
// The type drop-down's item of a setup-byte-31 value; 0 outside 1 to 12.
uint32_t TypeToDropDownIndex(int32_t setupValue);
// The type of a setup-byte-31 value (0 to 11: 3123 + value, 12: 3199);
// 3123 for any other value.
uint16_t TypeOfSetupValue(int32_t setupValue);
// The line style a new function of the type gets: 5 for the strict
// inequalities, else 0.
uint8_t DefaultLineStyle(uint16_t type);

// Looks for y<n>, x<n>, r<n>, the shade name, then xt<n> (and yt<n> after
// xt<n> or when none of them exists). text1 and text2 point to the stored
// token texts (null when absent) and stay valid only until main memory next
// changes. 1 when found; 0 with type 0 and the default colour in the block.
// An item that is not of type 72 or is shorter than its 20-byte header is
// not found; a token text that does not end inside its item is given as
// null.
int32_t FindGraphFunctionByNumber(uint32_t number, const uint8_t** text1, const uint8_t** text2,
                                  GraphAttributes* attributes);
// The stored colour of the function of that type and number, else the
// default colour of the number.
uint16_t GetGraphFunctionColour(uint16_t type, uint32_t number);

// Deleting; a missing variable is no error.
void DeleteGraphFunctionMain(uint32_t number);  // y<n>, x<n>, r<n>, the shade name
void DeleteGraphFunction(uint32_t number);      // ... and xt<n>, yt<n>
void DeleteGraphFunctionAndXt(uint32_t number);
void DeleteGraphFunctionAndYt(uint32_t number);
void DeletePictureFunction(uint32_t number);    // py<n>
// All 100 functions, or the 20 of one sheet.
void DeleteAllGraphFunctions();
void DeleteGraphSheetFunctions(uint32_t sheet);

// The item's type byte, else a nonzero value whose low byte is 0 (the
// negated lookup code with its low byte cleared).
uint32_t GetItemTypeByte(const char* folder, const char* name);
// The item's data size, 0 when it does not exist.
uint32_t GetItemDataSize(const char* folder, const char* name);

// The line control's writes of one field of the attribute block: of the item
// named by type and number, then of yt<n>; a missing item is skipped.
void SetGraphFunctionStyle(uint16_t type, uint32_t number, uint8_t style);
void SetGraphFunctionSelected(uint16_t type, uint32_t number, uint8_t selected);
void SetGraphFunctionColour(uint16_t type, uint32_t number, uint16_t colour);
// Field 0 of the main item only.
void SetGraphFunctionType(uint16_t oldType, uint32_t number, uint16_t type);

// Stores a typed function as number n of attributes.type: the text (and for
// a parametric function text2 as yt<n>) tokenised with the parameters of its
// name and the attribute block; the other names of the number are deleted
// once the store succeeded. 0, or the tokeniser's or the store's code (the
// function keeps what it held before). errorPos receives the failing
// character's position when it is not null.
int32_t StoreGraphFunction(uint32_t number, const GraphAttributes& attributes, const char* text,
                           const char* text2, uint32_t* errorPos);

// A function a program defines under a graph-function name (graph type 0 x,
// 1 y, 2 r, 3 xt, 4 yt and its number): the other functions of the number
// it replaces deleted and, unless the tokeniser stores it, the attribute
// block filled (its type, default style and colour, selected). 0.
uint16_t KeepBooksOfDefinedFunction(uint32_t number, uint32_t graphType, uint8_t attributes[8], bool fromTokeniser);

}  // namespace graphtable
