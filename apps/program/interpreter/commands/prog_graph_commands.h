// Helpers shared by the graph, window and sheet commands, and the services
// of those Parts that other interpreter code and the Program loader call.
#pragma once

#include <cstdint>
#include <string>

#include "apps/program/interpreter/prog_arg_cursor.h"

namespace prog {

// A real number from an argument's token text (32 for another value).
uint16_t ReadRealText(const std::string& text, OBCD* value);
// Whether the value is a finite integer that fits 32 bits.
bool IsWholeNumber(const OBCD& value);
// An optional colour keyword as the next argument: 8 for another word, 2 for
// an empty argument; the colour stays as it is without one.
uint16_t ReadOptionalColour(ProgArgs& args, uint16_t* colour);
// A graph function number 1 to 100 of which a function exists (16 otherwise).
uint16_t ReadFunctionNumber(ProgArgs& args, uint32_t* number);
// A picture path checked and completed (".q2p" when it has no extension):
// 146 more than three folder levels, 38 an invalid folder or file name or a
// name longer than 255 bytes (251 before the added extension).
uint16_t CheckPicturePath(std::string* path);

// Sends command to window as signal 8 of object id command; the window's
// answer (0 done).
uint16_t ProgSendWindowCommand(uint32_t window, uint16_t command);
// Redraw the graph window on screen when it shows a table graph (mode word
// 3109 or 3110), or a recursion graph (3135, 3183, 3184 or 3185).
void RedrawTableGraph();
void RedrawSequenceGraph();

// Sheets: index 0 to 4, numbered 1 to 5 in program text.
uint16_t ParseSheetNumber(const OBCD* number, uint32_t* indexOut);
// The plain text of a string image, at most 19 bytes, into a 20-byte
// zero-filled buffer; 32 for another type, 1 or 4 when no text is made.
uint16_t SheetNameFromImage(const uint8_t* image, uint8_t type, char nameOut[20]);
// 79 when the text has more than 8 characters (two-byte ones count as one).
uint16_t CheckSheetNameLength(const char* text, uint32_t byteLength);
// Default name, graph functions deleted, made current.
void ResetSheet(const char* folder, const char* listName, uint32_t sheet);

// SeqType: a sequence-type text sets the Sequence application's type
// (prog_sequence_commands.cpp).
uint16_t ProgSeqTypeCommand(ProgPosition* pos);

}  // namespace prog
