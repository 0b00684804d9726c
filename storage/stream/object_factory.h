// Object factories: a reader re-creates each object of the stream through the
// factory that knows its type code. Documents add their factories to the
// reader's compound factory before reading; the factory added last is asked
// first.
#pragma once

#include <cstdint>
#include <memory>

class QVReadFile;
class QVSequenceableObject;

constexpr uint32_t kLengthBlockTypeCode = 200;
constexpr uint32_t kTreeFactoryCode = 8;

class QVObjectFactory {
 public:
  virtual ~QVObjectFactory() = default;
  // Reads the type code (and the head of a length-prefixed block) and
  // creates the object; null when no factory knows the type.
  QVSequenceableObject* CreateFromStream(QVReadFile& reader);
  virtual QVSequenceableObject* CreateObject(uint32_t /*typeCode*/) { return nullptr; }
  virtual bool Handles(uint32_t code) const { return FactoryTypeCode() == code; }
  virtual uint32_t FactoryTypeCode() const { return 0; }
};

// Two delegates, asked in order; owns both.
class CompoundObjectFactory : public QVObjectFactory {
 public:
  QVSequenceableObject* CreateObject(uint32_t typeCode) override;
  bool Handles(uint32_t code) const override;
  // Takes ownership; a factory with the same code is replaced.
  void AddFactory(QVObjectFactory* factory);
  void RemoveFactory(uint32_t code);

  QVObjectFactory* First() const { return first_.get(); }
  QVObjectFactory* Second() const { return second_.get(); }

 protected:
  std::unique_ptr<QVObjectFactory> first_;
  std::unique_ptr<QVObjectFactory> second_;
};

// The keeper of a length-prefixed block (type code 200) whose own type code
// no factory knows: it makes the object that reads the block's bytes after
// the type code and writes the block back unchanged. The framework installs
// its QVLengthDocument; without a keeper such a block is a format error
// (1509) and nothing of it is read.
using UnknownBlockKeeperFn = QVSequenceableObject* (*)(uint32_t typeCode, uint32_t length);
void SetUnknownBlockKeeper(UnknownBlockKeeperFn keeper);
UnknownBlockKeeperFn UnknownBlockKeeper();

// The node that AddFactory builds when both places are taken.
class TreeObjectFactory : public CompoundObjectFactory {
 public:
  uint32_t FactoryTypeCode() const override { return kTreeFactoryCode; }
};
