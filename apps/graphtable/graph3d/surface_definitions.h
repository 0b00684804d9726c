// The 3D Graph application's 100 surfaces, twenty on each of five sheets:
// number n = 20·sheet + line + 1. A surface z = f(x, y) (kind 3123) is the
// function text variable z<n> of folder "system"; a parametric surface (kind
// 3124) the three variables Xst<n>, Yst<n> and Zst<n> in s and t. Each
// carries the 8-byte attribute block {u16 kind, u8 0, u8 selected, u16
// colour, u16 second colour} at offset 12 of its data; an item whose format
// word (offset 8) is not 4 is of the older form without colours.
#pragma once

#include <cstdint>

namespace graphtable {

inline constexpr uint16_t kSurfaceKindZ = 3123;
inline constexpr uint16_t kSurfaceKindParametric = 3124;
inline constexpr uint16_t kNoColour = 0xFFFF;

struct SurfaceAttributes {
  uint16_t kind = 0;
  uint8_t reserved = 0;
  uint8_t selected = 0;
  uint16_t colour = 0;
  uint16_t colour2 = 0;

  void ToBytes(uint8_t out[8]) const;
  static SurfaceAttributes FromBytes(const uint8_t in[8]);
};

// "Xst<n>" for a parametric kind, else "z<n>"; out holds kGraphNameSize
// bytes. The y and z parts' names replace the first letter by 'Y' and 'Z'.
void Make3DFunctionName(uint32_t number, char* out, uint16_t kind);

// z<n>, else Xst<n>, Yst<n> and Zst<n>: the token texts (null for a missing
// part; valid until main memory next changes) and the block. False with
// selected 0, the default colour of the number and second colour 0 when no
// item exists. The format word is read from z<n>, else from the last
// parametric item found; the older form reads the default colour and 0.
bool Find3DFunction(uint32_t number, const uint8_t** first, const uint8_t** second, const uint8_t** third,
                    SurfaceAttributes* attributes);
// True when one of the twenty surfaces of the current 3D sheet ("Graph3D"
// element 0) exists.
bool CurrentSheetHas3DFunction();
// Deletes z<n>, Xst<n>, Yst<n> and Zst<n>; missing items are skipped.
void Delete3DFunction(uint32_t number);
// Writes the named item anew, tokenised with the parameters of its name and
// the block: 0 or the kernel's code (errorPos the failing character). The
// old item is gone when the text fails, but stays stored when main memory
// has no room for the new one.
int32_t Store3DFunctionItem(const char* name, const char* text, const SurfaceAttributes& attributes,
                            uint32_t* errorPos);
// The same store that leaves the old definition whenever the text fails
// (the editor's silent store on leaving).
int32_t Store3DFunctionItemKeeping(const char* name, const char* text, const SurfaceAttributes& attributes,
                                   uint32_t* errorPos);
// Byte 3 (selected) of the block of the number's items of that kind.
void Set3DFunctionSelected(uint32_t number, uint16_t kind, uint8_t selected);

// The 3D part of the graph applications' data reset: the 100 surfaces
// deleted, "Sheet3D" with the default names, current sheet 0.
int32_t Reset3DGraphData();

}  // namespace graphtable
