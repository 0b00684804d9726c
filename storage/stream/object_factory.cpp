/*
 * Turns a type code from the stream into an object by asking a chain of factories, and hands a
 * length-prefixed block that none of them knows to the installed keeper. CreateFromStream reads
 * the code and calls the virtual CreateObject, which a compound factory passes to its two
 * delegates in turn. More than two factories are held by nesting nodes, so adding, removing and
 * lookup walk the same tree.
 */
#include "storage/stream/object_factory.h"

#include "storage/files/compressable_file_system.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/stream_byte_order.h"

namespace {

UnknownBlockKeeperFn g_blockKeeper = nullptr;

}  // namespace

void SetUnknownBlockKeeper(UnknownBlockKeeperFn keeper) { g_blockKeeper = keeper; }
UnknownBlockKeeperFn UnknownBlockKeeper() { return g_blockKeeper; }

QVSequenceableObject* QVObjectFactory::CreateFromStream(QVReadFile& reader) {
  uint32_t code = reader.ReadU32();
  bool fromBlock = false;
  uint32_t length = 0;
  if (code == kLengthBlockTypeCode) {
    // The block's length is always plain, whatever the stream's mode.
    StreamCodec* codec = reader.GetCodec();
    int noted = 0;
    if (codec != nullptr && reader.IsOk()) {
      noted = codec->Mode();
      if (noted == 1) reader.SetMessageError(kCodecErrorBadMode);
      codec->SetMode(kCodecModePlain);
    }
    length = reader.ReadU32();
    // The block's type code follows in the noted mode, so that mode comes back before the next
    // read.
    if (codec != nullptr && reader.IsOk()) codec->SetMode(noted);
    code = reader.ReadU32();
    fromBlock = true;
  }
  if (QVSequenceableObject* object = CreateObject(code)) return object;
  // A type code of 0x10000 or more read big-endian means a stream written
  // low byte first.
  if (!IsNativeOrder() && code >= 0x10000) {
    // A code 5 stored low byte first arrives as 0x05000000 and swaps back to 5. The order is
    // changed only once a factory knows the swapped code.
    if (QVSequenceableObject* object = CreateObject(StreamSwap32(code))) {
      NoteNativeStream(1);
      return object;
    }
  }
  if (!reader.IsOk() || !fromBlock || g_blockKeeper == nullptr) return nullptr;
  return g_blockKeeper(code, length);
}

QVSequenceableObject* CompoundObjectFactory::CreateObject(uint32_t typeCode) {
  QVSequenceableObject* object = first_ ? first_->CreateObject(typeCode) : nullptr;
  if (object == nullptr && second_) object = second_->CreateObject(typeCode);
  return object;
}

bool CompoundObjectFactory::Handles(uint32_t code) const {
  // 0 is the default of a factory that names no code, so such factories do not replace one
  // another.
  if (code == 0) return false;
  return (first_ && first_->Handles(code)) || (second_ && second_->Handles(code));
}

void CompoundObjectFactory::AddFactory(QVObjectFactory* factory) {
  if (factory == nullptr) return;
  std::unique_ptr<QVObjectFactory> added(factory);
  if (Handles(added->FactoryTypeCode())) RemoveFactory(added->FactoryTypeCode());
  if (!first_) {
    first_ = std::move(added);
  } else if (!second_) {
    second_ = std::move(added);
  } else {
    // With A first and B second, adding C leaves C first and a node of B, then A, second.
    auto node = std::make_unique<TreeObjectFactory>();
    node->first_ = std::move(second_);
    node->second_ = std::move(first_);
    first_ = std::move(added);
    second_ = std::move(node);
  }
}

void CompoundObjectFactory::RemoveFactory(uint32_t code) {
  if (second_) {
    if (!first_) {
      first_ = std::move(second_);
    } else if (second_->FactoryTypeCode() == code) {
      second_.reset();
    } else if (second_->FactoryTypeCode() == kTreeFactoryCode) {
      auto* node = static_cast<TreeObjectFactory*>(second_.get());
      node->RemoveFactory(code);
      // Removal moves the second delegate up, so an empty first place means the whole node is
      // empty.
      if (!node->first_) second_.reset();
    }
  }
  if (first_) {
    if (first_->FactoryTypeCode() == code) {
      first_ = std::move(second_);
    } else if (first_->FactoryTypeCode() == kTreeFactoryCode) {
      auto* node = static_cast<TreeObjectFactory*>(first_.get());
      node->RemoveFactory(code);
      if (!node->first_) first_ = std::move(second_);
    }
  }
}
