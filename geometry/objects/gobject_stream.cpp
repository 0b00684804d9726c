// The base part of every geometry object's stream form: the type code, the
// flag and attribute words packed into two bit groups (A: a 2-byte window of
// engine and display bits; B: display, option and attribute bits over three
// 2-byte windows), then the name. Old files: documents below version 10
// carry no attributes, object versions up to 2 no option bit 3, and the
// native layout keeps the words as the machine stored them.
#include <cstring>

#include "geometry/objects/colour_table.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/type_codes.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "storage/stream/stream_byte_order.h"

namespace {

uint32_t Bit(uint16_t word, int bit) { return (word >> bit) & 1u; }

void SetBit(uint16_t& word, int bit, uint32_t on) {
  word = static_cast<uint16_t>(on ? (word | (1u << bit)) : (word & ~(1u << bit)));
}

void SetField(uint16_t& word, int shift, int width, uint32_t value) {
  const uint16_t mask = static_cast<uint16_t>(((1u << width) - 1u) << shift);
  word = static_cast<uint16_t>((word & ~mask) | ((value << shift) & mask));
}

// Documents from version 10 on store the attributes.
constexpr uint16_t kFirstDocumentVersionWithColours = 10;
// Object versions above 2 store option bit 3.
constexpr uint16_t kLastObjectVersionWithoutOption3 = 2;

}  // namespace

int gobject::Write(QVWriteFile& file) {
  file.WriteU32(GetTypeCode());
  QVBitFieldWriteBuffer& bits = file.Bits();
  const uint16_t e = engineFlags;
  const uint16_t d = displayFlags;
  const uint16_t o = optionFlags;
  bits.SetUnit(2);
  bits.WriteBitsAligned(Bit(e, 0), 1);
  bits.WriteBitsAligned(Bit(e, 1), 1);
  bits.WriteBitsAligned((e >> 2) & 0xF, 4);
  bits.WriteBitsAligned((e >> 6) & 0x3, 2);
  bits.WriteBitsAligned(Bit(e, 8), 1);
  bits.WriteBitsAligned(Bit(d, 6), 1);
  bits.WriteBitsAligned(Bit(e, 10), 1);
  bits.WriteBitsAligned(Bit(e, 11), 1);
  bits.WriteBitsAligned(Bit(d, 5), 1);
  bits.WriteBitsAligned((e >> 13) & 0x7, 3);
  bits.AlignToUnit();

  bits.SetUnit(2);
  for (int bit = 0; bit <= 4; ++bit) bits.WriteBitsAligned(Bit(d, bit), 1);
  bits.WriteBitsAligned(0, 1);
  bits.WriteBitsAligned(Bit(e, 9), 1);
  // Display bits 7 and 8 are reserved: written as 0.
  bits.WriteBitsAligned(0, 1);
  bits.WriteBitsAligned(0, 1);
  for (int bit = 9; bit <= 11; ++bit) bits.WriteBitsAligned(Bit(d, bit), 1);
  bits.WriteBitsAligned((d >> 12) & 0x7, 3);
  bits.WriteBitsAligned(Bit(d, 15), 1);
  for (int bit = 0; bit <= 3; ++bit) bits.WriteBitsAligned(Bit(o, bit), 1);
  bits.WriteBitsAligned(ColourToIndex(attrA), 4);
  bits.WriteBitsAligned(ColourToIndex(attrB), 4);
  bits.WriteBitsAligned(ColourToIndex(attrC), 4);
  bits.WriteBitsAligned(attrD & 0xF, 4);
  bits.WriteBitsAligned(attrE & 0xF, 4);
  bits.AlignToUnit();

  GetNameString().Write(file);
  return 1;
}

int gobject::Read(QVReadFile& file) {
  // A figure object is read within a figure's read (a list read, or a read
  // that keeps what it meets), which holds what its references meet until
  // an owner takes it. One met anywhere else (a stream whose root is a
  // figure object where a document belongs) is damaged: read, its
  // references would be held past the read, by nobody who releases them.
  if (!ObjectReadScope::IsOpen()) {
    file.SetFormatError();
    return 1;
  }
  NoteObjectReadBegun(this);
  relations = nullptr;
  rank = 0;
  QVString text;
  if (IsNativeOrder()) {
    uint8_t raw[16];
    file.ReadBytes(raw, sizeof raw);
    std::memcpy(&engineFlags, raw, 2);
    uint16_t words[7];
    std::memcpy(words, raw + 2, sizeof words);
    displayFlags = words[0];
    optionFlags = words[1];
    attrA = words[2];
    attrB = words[3];
    attrC = words[4];
    attrD = words[5];
    attrE = words[6];
    // The old layout kept the label bit among the engine flags.
    SetBit(displayFlags, 5, Bit(engineFlags, 12));
    SetBit(engineFlags, 12, 0);
    text.Read(file);
    SetName(text);
    return 1;
  }

  QVBitFieldReadBuffer& bits = file.Bits();
  uint16_t e = 0;
  uint16_t d = 0;
  uint16_t o = 0;
  bits.SetUnit(2);
  SetBit(e, 0, bits.ReadBitsAligned(1));
  SetBit(e, 1, bits.ReadBitsAligned(1));
  SetField(e, 2, 4, bits.ReadBitsAligned(4));
  SetField(e, 6, 2, bits.ReadBitsAligned(2));
  SetBit(e, 8, bits.ReadBitsAligned(1));
  SetBit(d, 6, bits.ReadBitsAligned(1));
  SetBit(e, 10, bits.ReadBitsAligned(1));
  SetBit(e, 11, bits.ReadBitsAligned(1));
  SetBit(d, 5, bits.ReadBitsAligned(1));
  SetField(e, 13, 3, bits.ReadBitsAligned(3));
  bits.SkipToUnit();

  bits.SetUnit(2);
  for (int bit = 0; bit <= 4; ++bit) SetBit(d, bit, bits.ReadBitsAligned(1));
  bits.ReadBitsAligned(1);
  SetBit(e, 9, bits.ReadBitsAligned(1));
  SetBit(d, 7, bits.ReadBitsAligned(1));
  SetBit(d, 8, bits.ReadBitsAligned(1));
  for (int bit = 9; bit <= 11; ++bit) SetBit(d, bit, bits.ReadBitsAligned(1));
  SetField(d, 12, 3, bits.ReadBitsAligned(3));
  SetBit(d, 15, bits.ReadBitsAligned(1));
  for (int bit = 0; bit <= 2; ++bit) SetBit(o, bit, bits.ReadBitsAligned(1));
  if (file.Version() > kLastObjectVersionWithoutOption3) SetBit(o, 3, bits.ReadBitsAligned(1));
  if (file.DocumentVersion() >= kFirstDocumentVersionWithColours) {
    attrA = ColourFromIndex(bits.ReadBitsAligned(4));
    attrB = ColourFromIndex(bits.ReadBitsAligned(4));
    attrC = ColourFromIndex(bits.ReadBitsAligned(4));
    attrD = static_cast<uint16_t>(bits.ReadBitsAligned(4));
    attrE = static_cast<uint16_t>(bits.ReadBitsAligned(4));
  } else {
    attrA = 0;
    attrB = 0;
    const uint32_t code = GetTypeCode();
    if (code == gtype::kCongruence3 || code == gtype::kCongruence4 || code == gtype::kPolygon) {
      attrC = 0;
    } else if (Bit(o, 3)) {
      attrC = 0;
      SetBit(o, 3, 0);
    } else {
      attrC = 254;
    }
    attrD = 1;
    attrE = 0;
  }
  bits.SkipToUnit();
  engineFlags = e;
  displayFlags = d;
  optionFlags = o;

  text.Read(file);
  SetName(text);
  return 1;
}
