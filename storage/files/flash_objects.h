// The objects of the storage memory: folders holding files whose contents
// are byte arrays, and their stored form in the state file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CheckedStream;

// Record tags of the state file that the objects write.
constexpr uint8_t kFlashFolderTag = 1;
constexpr uint8_t kFlashFileTag = 2;
// Stored names are 1 to 255 bytes.
constexpr uint32_t kFlashMaxNameBytes = 255;

class FlashAttributes {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 protected:
  std::string name_;
};

class FlashBase : public FlashAttributes {
 public:
  virtual ~FlashBase() = default;
  // Writes the name length (hex, 4 digits) and the name; true while the
  // stream is good.
  virtual bool Save(CheckedStream& stream);
  // Reads them back. A length of 0 or above 255, and a name holding a zero
  // byte (which could never be written back), fail.
  virtual bool Load(CheckedStream& stream);
};

class FlashFile : public FlashBase {
 public:
  bool Save(CheckedStream& stream) override;
  // Name, type, attributes and size, then the contents. A size larger than
  // the rest of the file or than the whole storage memory fails before
  // anything is allocated.
  bool Load(CheckedStream& stream) override;

  uint8_t type = 1;
  uint8_t attributes = 0;  // bit 0 read-only
  std::vector<uint8_t> data;
  bool open = false;

  uint32_t Size() const { return static_cast<uint32_t>(data.size()); }
  bool IsReadOnly() const { return (attributes & 1) != 0; }
};

class FlashFolder : public FlashBase {
 public:
  // Writes the folder record and then each file's record, stopping after
  // the first failure.
  bool Save(CheckedStream& stream) override;
  // Reads the name and the number of files; the files follow as records of
  // their own.
  bool Load(CheckedStream& stream) override;

  std::vector<std::unique_ptr<FlashFile>> files;
};
