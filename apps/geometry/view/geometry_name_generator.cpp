/*
 * Hands out names for new objects, takes the newest name back when it is released, and saves the
 * counters with the document. Each basic generator keeps one counter, the number of the name it
 * will give next; GeometryNameGenerator holds one generator for each kind and passes requests on
 * to them. Write puts a tag before the body, and ReadInnerGenerator or ReadNameGenerator uses up
 * that tag to choose the class, so the basic Read methods start after it.
 */
#include "apps/geometry/view/geometry_name_generator.h"

#include <cstring>
#include <string>

#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace geomapp {
namespace {

// The decimal integer that the whole text spells (digits only), or -1.
int64_t DigitsValue(const char* text) {
  if (*text == 0) return -1;
  int64_t value = 0;
  for (const char* c = text; *c != 0; ++c) {
    // Testing the value before each multiplication keeps it far inside 64 bits however long the
    // text is. The result can still be above the 32-bit range, so callers compare it as int64_t.
    if (*c < '0' || *c > '9' || value > 0x7FFFFFFF) return -1;
    value = value * 10 + (*c - '0');
  }
  return value;
}

bool CounterFits(uint32_t stored) { return IsNonNegative32(stored) != 0; }

}  // namespace

// ---- SimpleNameGenerator ------------------------------------------------------------------

QVString SimpleNameGenerator::NextName() {
  QVString name = prefix;
  name.AppendCString(std::to_string(counter).c_str());
  // The counter stops at its largest value instead of overflowing; from there on the same name is
  // given again.
  if (counter < 0x7FFFFFFF) ++counter;
  return name;
}

void SimpleNameGenerator::ReleaseName(const QVString& name) {
  const int32_t n = prefix.ByteLength();
  if (name.ByteLength() <= n || std::strncmp(name.Text(), prefix.Text(), static_cast<size_t>(n)) != 0) return;
  // Only the newest name is taken back. With prefix L and counter 5, releasing L4 brings the
  // counter to 4, while releasing L2 changes nothing and leaves a gap.
  if (DigitsValue(name.Text() + n) == static_cast<int64_t>(counter) - 1) --counter;
}

void SimpleNameGenerator::Write(QVWriteFile& file) {
  file.WriteU32(kSimpleNameTag);
  prefix.Write(file);
  file.WriteU32(static_cast<uint32_t>(counter));
}

void SimpleNameGenerator::Read(QVReadFile& file) {
  prefix.Read(file);
  const uint32_t stored = file.ReadU32();
  if (!file.IsOk()) return;
  if (!CounterFits(stored)) {
    file.SetFormatError();
    return;
  }
  counter = static_cast<int32_t>(stored);
}

// ---- MeasurementNameGenerator -------------------------------------------------------------

void MeasurementNameGenerator::ReleaseName(const QVString& name) {
  SimpleNameGenerator::ReleaseName(name);
  // Measurement numbers start no lower than 1, so a release that brought the counter below that is
  // corrected here.
  if (counter < 1) counter = 1;
}

void MeasurementNameGenerator::Write(QVWriteFile& file) {
  file.WriteU32(kMeasurementNameTag);
  // No prefix is stored, unlike in SimpleNameGenerator::Write, and Read expects none.
  file.WriteU32(static_cast<uint32_t>(counter));
}

void MeasurementNameGenerator::Read(QVReadFile& file) {
  const uint32_t stored = file.ReadU32();
  if (!file.IsOk()) return;
  if (!CounterFits(stored)) {
    file.SetFormatError();
    return;
  }
  counter = static_cast<int32_t>(stored);
}

// ---- AlphabetNameGenerator ----------------------------------------------------------------

QVString AlphabetNameGenerator::NameAt(int32_t k) const {
  std::string letters;
  // name(k) = name(q) followed by the letter of k mod n; the last letter is
  // found first, so the letters are gathered backwards.
  for (;;) {
    if (k < alphabetLength) {
      letters.insert(letters.begin(), static_cast<char>(firstLetter + k));
      break;
    }
    letters.insert(letters.begin(), static_cast<char>(firstLetter + k % alphabetLength));
    int32_t q = k / alphabetLength;
    // One is taken off only when the quotient is itself a single letter, as index 0 already means
    // the first letter. With A and 26 letters, 26 gives quotient 1, then 0, so AA; 52 gives BA;
    // 676 gives quotient 26, which is kept and spells AA, so AAA.
    if (q < alphabetLength) --q;
    k = q;
  }
  return QVString(letters.c_str());
}

QVString AlphabetNameGenerator::NextName() {
  QVString name = NameAt(counter);
  if (counter < 0x7FFFFFFF) ++counter;
  return name;
}

void AlphabetNameGenerator::ReleaseName(const QVString& name) {
  // The test for a positive counter comes first, so NameAt is not asked for index -1.
  if (counter > 0 && name.Equals(NameAt(counter - 1))) --counter;
}

void AlphabetNameGenerator::Write(QVWriteFile& file) {
  file.WriteU32(kAlphabetNameTag);
  file.WriteU32(static_cast<uint32_t>(counter));
  file.WriteByte(firstLetter);
  file.WriteU32(static_cast<uint32_t>(alphabetLength));
}

void AlphabetNameGenerator::Read(QVReadFile& file) {
  const uint32_t stored = file.ReadU32();
  const uint8_t first = file.ReadByte();
  const uint32_t length = file.ReadU32();
  if (!file.IsOk()) return;
  // At least two letters (one would never lengthen a name), every letter a
  // printable ASCII character.
  const bool fits = CounterFits(stored) && length >= 2 && first >= 0x21 && first <= 0x7E &&
                    length <= static_cast<uint32_t>(0x7E - first + 1);
  // The fields are set only after every check, so a rejected record leaves the generator as it
  // was. The length must keep the last letter within 0x7E: starting at A (0x41), at most 62
  // letters fit. A length of at least 2 also rules out a division by zero in NameAt.
  if (!fits) {
    file.SetFormatError();
    return;
  }
  counter = static_cast<int32_t>(stored);
  firstLetter = first;
  alphabetLength = static_cast<int32_t>(length);
}

// ---- GeometryNameGenerator ----------------------------------------------------------------

std::unique_ptr<NameGenerator> StandardNameGenerator(int32_t kind) {
  switch (kind) {
    case kVectorNames: return std::make_unique<AlphabetNameGenerator>('r', 6);
    case kPointNames: return std::make_unique<AlphabetNameGenerator>('A', 26);
    case kLineNames: return std::make_unique<SimpleNameGenerator>("L");
    case kCircleNames: return std::make_unique<SimpleNameGenerator>("C");
    case kUNames: return std::make_unique<SimpleNameGenerator>("u");
    case kXNames: return std::make_unique<SimpleNameGenerator>("x");
    case kYNames: return std::make_unique<SimpleNameGenerator>("y");
    case kMeasurementNames: return std::make_unique<MeasurementNameGenerator>();
    // Every kind without a case of its own gets the prefix v, so the result is never null.
    default: return std::make_unique<SimpleNameGenerator>("v");
  }
}

GeometryNameGenerator::GeometryNameGenerator() {
  for (int32_t kind = 0; kind < kNameKindCount; ++kind) kinds_[kind] = StandardNameGenerator(kind);
}

QVString GeometryNameGenerator::NextName() { return kinds_[kOwnNames]->NextName(); }

QVString GeometryNameGenerator::NextName(int32_t kind) {
  // A kind outside 1 to kNameKindCount - 1 draws from the kOwnNames generator instead of indexing
  // past the array.
  return kinds_[kind >= 1 && kind < kNameKindCount ? kind : kOwnNames]->NextName();
}

namespace {

// Names of the x and y kinds are not given back: both ReleaseName and Reset pass them over, so
// their counters keep rising.
bool GivesBack(int32_t kind) { return kind != kXNames && kind != kYNames; }

// A generator of one kind inside the document's generator: its tag, then
// its body; only the three plain kinds are accepted there.
std::unique_ptr<NameGenerator> ReadInnerGenerator(QVReadFile& file) {
  const uint32_t tag = file.ReadU32();
  if (!file.IsOk()) return nullptr;
  std::unique_ptr<NameGenerator> made;
  if (tag == kSimpleNameTag) made = std::make_unique<SimpleNameGenerator>();
  else if (tag == kAlphabetNameTag) made = std::make_unique<AlphabetNameGenerator>();
  else if (tag == kMeasurementNameTag) made = std::make_unique<MeasurementNameGenerator>();
  // A tag of any other kind, kGeometryNameTag included, is a format error, so generators cannot be
  // nested without end.
  if (made == nullptr) {
    file.SetFormatError();
    return nullptr;
  }
  made->Read(file);
  return file.IsOk() ? std::move(made) : nullptr;
}

}  // namespace

// A name does not tell its kind, so it is offered to every kind that gives back, and each compares
// it with its own newest name.
void GeometryNameGenerator::ReleaseName(const QVString& name) {
  for (int32_t kind = 0; kind < kNameKindCount; ++kind)
    if (GivesBack(kind)) kinds_[kind]->ReleaseName(name);
}

void GeometryNameGenerator::Reset() {
  for (int32_t kind = 0; kind < kNameKindCount; ++kind)
    if (GivesBack(kind)) kinds_[kind]->Reset();
}

void GeometryNameGenerator::Write(QVWriteFile& file) {
  file.WriteU32(kGeometryNameTag);
  for (const auto& kind : kinds_) kind->Write(file);
}

void GeometryNameGenerator::Read(QVReadFile& file) {
  if (!file.IsOk()) return;
  // Skips the generator's own tag. ReadNameGenerator has used it up already and therefore calls
  // ReadKinds directly.
  file.ReadU32();
  ReadKinds(file);
}

void GeometryNameGenerator::ReadKinds(QVReadFile& file) {
  // Documents of version 2 or lower hold only the kinds before kMeasurementNames. The remaining
  // kinds, and those left after a failed read, get standard generators, so no entry of kinds_ is
  // null afterwards.
  const int32_t stored = file.DocumentVersion() > 2 ? kNameKindCount : kMeasurementNames;
  for (int32_t kind = 0; kind < kNameKindCount; ++kind) {
    std::unique_ptr<NameGenerator> read = kind < stored && file.IsOk() ? ReadInnerGenerator(file) : nullptr;
    kinds_[kind] = read != nullptr ? std::move(read) : StandardNameGenerator(kind);
  }
}

// The caller owns the result, which is null when the tag cannot be read or is unknown. If the body
// fails to read, the object is still returned, so the file's state must be checked as well.
NameGenerator* ReadNameGenerator(QVReadFile& file) {
  const uint32_t tag = file.ReadU32();
  if (!file.IsOk()) return nullptr;
  NameGenerator* made = nullptr;
  switch (tag) {
    case kSimpleNameTag: made = new SimpleNameGenerator(); break;
    case kAlphabetNameTag: made = new AlphabetNameGenerator(); break;
    case kMeasurementNameTag: made = new MeasurementNameGenerator(); break;
    case kGeometryNameTag: {
      auto* geometry = new GeometryNameGenerator();
      geometry->ReadKinds(file);
      return geometry;
    }
    default: return nullptr;
  }
  made->Read(file);
  return made;
}

}  // namespace geomapp
