#include "storage/files/flash_objects.h"

#include <cstring>

#include "storage/files/checked_stream.h"
#include "storage/files/flash_file_system.h"

bool FlashBase::Save(CheckedStream& stream) {
  stream.WriteU16(static_cast<uint16_t>(name_.size()));
  stream.WriteRaw(name_.data(), static_cast<uint32_t>(name_.size()));
  return stream.IsGood();
}

bool FlashBase::Load(CheckedStream& stream) {
  uint16_t length = 0;
  if (!stream.ReadU16(length) || length == 0 || length > kFlashMaxNameBytes) return false;
  std::string name(length, '\0');
  if (!stream.ReadRaw(name.data(), length)) return false;
  if (name.find('\0') != std::string::npos) return false;
  name_ = std::move(name);
  return true;
}

bool FlashFile::Save(CheckedStream& stream) {
  stream.WriteU8(kFlashFileTag);
  if (!FlashBase::Save(stream)) return false;
  stream.WriteU8(type);
  stream.WriteU8(attributes);
  stream.WriteU32(Size());
  if (!data.empty()) stream.WriteRaw(data.data(), Size());
  return stream.IsGood();
}

bool FlashFile::Load(CheckedStream& stream) {
  if (!FlashBase::Load(stream)) return false;
  uint32_t size = 0;
  if (!stream.ReadU8(type) || !stream.ReadU8(attributes) || !stream.ReadU32(size)) return false;
  data.clear();
  if (size == 0) return true;
  if (size > FlashFileSystem::kCapacity || size > stream.Remaining()) return false;
  data.resize(size);
  if (!stream.ReadRaw(data.data(), size)) {
    data.clear();
    data.shrink_to_fit();
    return false;
  }
  return true;
}

bool FlashFolder::Save(CheckedStream& stream) {
  stream.WriteU8(kFlashFolderTag);
  if (!FlashBase::Save(stream)) return false;
  stream.WriteU16(static_cast<uint16_t>(files.size()));
  for (const auto& file : files) {
    if (!stream.IsGood() || !file->Save(stream)) break;
  }
  return stream.IsGood();
}

bool FlashFolder::Load(CheckedStream& stream) {
  if (!FlashBase::Load(stream)) return false;
  // The number of files only announces how many records follow; nothing is
  // reserved for it, as the file may lie.
  uint16_t count = 0;
  return stream.ReadU16(count);
}
