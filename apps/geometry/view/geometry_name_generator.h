// Folder apps/geometry/view: what the Geometry application's drawing keeps
// beside its objects: the automatic names of new objects and the animation
// list with its traces. It calls the geometry engine and the object stream.
//
// The automatic names: a sequence of prefixed numbers (v0, v1, …), of
// measurement numbers (1, 2, …) or of letters (A … Z, AA, AB, …), and the
// document's generator of nine such sequences, one per kind of object. A
// released name is given again when it is the most recent of its sequence.
// The generators are written into the drawing's file (a tag word first) so
// that a reopened drawing continues its sequences.
#pragma once

#include <cstdint>
#include <memory>

#include "geometry/objects/application_services.h"
#include "storage/objects/qv_string.h"

class QVReadFile;
class QVWriteFile;

namespace geomapp {

// The tags of the stored generators.
enum NameGeneratorTag : uint32_t {
  kSimpleNameTag = 1,
  kAlphabetNameTag = 2,
  kGeometryNameTag = 3,
  kMeasurementNameTag = 4,
};

// prefix0, prefix1, …
class SimpleNameGenerator : public NameGenerator {
 public:
  explicit SimpleNameGenerator(const char* prefix = "") : prefix(prefix) {}
  QVString NextName() override;
  void ReleaseName(const QVString& name) override;
  void Reset() override { counter = 0; }
  void Write(QVWriteFile& file) override;
  void Read(QVReadFile& file) override;

  QVString prefix;
  int32_t counter = 0;
};

// 1, 2, 3, …: the counter never goes below 1.
class MeasurementNameGenerator : public SimpleNameGenerator {
 public:
  MeasurementNameGenerator() { counter = 1; }
  void ReleaseName(const QVString& name) override;
  void Reset() override { counter = 1; }
  void Write(QVWriteFile& file) override;
  void Read(QVReadFile& file) override;
};

// The letters from the first one, then longer names: with 'A' and 26
// letters A … Z, AA … AZ, BA … YZ, AAA, …
class AlphabetNameGenerator : public NameGenerator {
 public:
  AlphabetNameGenerator(uint8_t first = 'A', int32_t length = 26) : firstLetter(first), alphabetLength(length) {}
  QVString NextName() override;
  void ReleaseName(const QVString& name) override;
  void Reset() override { counter = 0; }
  void Write(QVWriteFile& file) override;
  void Read(QVReadFile& file) override;
  // The name at position k of the sequence.
  QVString NameAt(int32_t k) const;

  uint8_t firstLetter;
  int32_t alphabetLength;
  int32_t counter = 0;
};

// The kinds of GeometryNameGenerator.
enum NameKind : int32_t {
  kOwnNames = 0,         // v0, v1, … (the generator's own NextName)
  kVectorNames = 1,      // r … w, rr, …
  kPointNames = 2,       // A … Z, AA, …
  kLineNames = 3,        // L0, …
  kCircleNames = 4,      // C0, …
  kUNames = 5,           // u0, …
  kXNames = 6,           // x0, … (never given back)
  kYNames = 7,           // y0, … (never given back)
  kMeasurementNames = 8, // 1, 2, …
  kNameKindCount = 9,
};

// The document's generator: nine sequences, one per kind.
class GeometryNameGenerator : public NameGenerator {
 public:
  GeometryNameGenerator();
  // Kind 0's next name.
  QVString NextName() override;
  // The next name of kinds 1 to 8; any other kind uses kind 0.
  QVString NextName(int32_t kind);
  // Kinds 0 to 5 and 8 (not 6 and 7).
  void ReleaseName(const QVString& name) override;
  void Reset() override;
  void Write(QVWriteFile& file) override;
  // Reads the tag and the nine generators (eight before document version 3,
  // kind 8 then starting at 1). A damaged generator marks the stream (1509)
  // and keeps the standard generator of its kind.
  void Read(QVReadFile& file) override;
  // The nine generators after the tag (the tag read by the caller).
  void ReadKinds(QVReadFile& file);
  NameGenerator* Kind(int32_t kind) const { return kinds_[kind].get(); }

 private:
  std::unique_ptr<NameGenerator> kinds_[kNameKindCount];
};

// A new generator of the kind its tag names (1 simple, 2 alphabet, 3
// geometry, 4 measurement) read from the stream; null for any other tag.
NameGenerator* ReadNameGenerator(QVReadFile& file);

// The standard generator of a kind.
std::unique_ptr<NameGenerator> StandardNameGenerator(int32_t kind);

}  // namespace geomapp
