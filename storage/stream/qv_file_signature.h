// The identification block an application writes at the start of its stored
// data: 12, 8, two format bytes, a first name of 12 bytes and a second name
// of 8 bytes (zero-padded, no terminator needed), two version bytes.
#pragma once

#include <cstdint>
#include <string>

class QVReadFile;
class QVWriteFile;

class QVFileSignature {
 public:
  static constexpr size_t kFirstNameBytes = 12;
  static constexpr size_t kSecondNameBytes = 8;

  // A first name over 12 bytes is cut to 11 characters, a second name over
  // 8 bytes to 7.
  QVFileSignature(const char* firstName, const char* secondName, uint8_t versionA, uint8_t versionB);

  void Write(QVWriteFile& file) const;
  // Reads a signature; with the check flag set the names must equal the
  // signature's own (error 51).
  void Read(QVReadFile& file);

  const std::string& FirstName() const { return firstName_; }
  const std::string& SecondName() const { return secondName_; }
  uint8_t FormatA() const { return formatA_; }
  uint8_t FormatB() const { return formatB_; }
  uint8_t VersionA() const { return versionA_; }
  uint8_t VersionB() const { return versionB_; }
  void SetCheck(bool check) { check_ = check; }

 private:
  std::string firstName_;
  std::string secondName_;
  uint8_t formatA_ = 1;
  uint8_t formatB_ = 0;
  uint8_t versionA_;
  uint8_t versionB_;
  bool check_ = true;
};
