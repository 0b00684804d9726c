// Small figure objects for the tests of the object model: a basic object of
// any type code and constraint type (the vertex classes come later), a
// factory that makes it for the codes the tests store, and the stream over
// memory with both factories installed.
#pragma once

#include <memory>
#include <string>

#include "geometry/objects/gbasic_geomobj.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject_factory.h"
#include "testing/memory_file_system.h"

namespace geomtest {

class test_vertex : public gbasic_geomobj {
 public:
  explicit test_vertex(uint32_t code = 7, uint32_t ceType = 10) : code_(code), ceType_(ceType) {}
  uint32_t GetTypeCode() const override { return code_; }
  uint32_t GetCEType() const override { return ceType_; }
  gobject* CloneInto(gob_list& target) override {
    if (clone != nullptr) return clone;
    auto* copy = new test_vertex(code_, ceType_);
    copy->geometry = geometry;
    target.Append(copy);
    clone = copy;
    ++clones;
    return copy;
  }
  int clones = 0;

 private:
  uint32_t code_;
  uint32_t ceType_;
};

// Test vertices for codes 7 (point), 6 (line), 8 (polygon) and 31
// (congruence mark).
class test_vertex_factory : public QVObjectFactory {
 public:
  QVSequenceableObject* CreateObject(uint32_t code) override {
    if (code == 7 || code == 6 || code == 8 || code == 31) return new test_vertex(code, code == 6 ? 9 : 10);
    return nullptr;
  }
  uint32_t FactoryTypeCode() const override { return 99; }
};

// The list form of a list, written in the two passes of the writer.
inline std::string WriteList(const gob_list& list) {
  qvtesting::MemoryWriteFile writer;
  list.Write(writer);
  writer.Open();
  list.Write(writer);
  return writer.Bytes();
}

// Reads a list form as a Geometry document of the version would.
inline int32_t ReadList(const std::string& bytes, gob_list& into, uint16_t version = 12) {
  qvtesting::MemoryReadFile reader(bytes);
  reader.AddFactory(new gobject_factory());
  reader.AddFactory(new test_vertex_factory());
  reader.SetDocumentVersion(version);
  reader.SetVersion(version);
  into.Read(reader, true);
  return reader.GetError();
}

inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace geomtest
