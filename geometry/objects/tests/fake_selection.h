// A selection for the tests of measurements and expressions: one or two
// objects and a value that is a fixed number, a fixed point or a text, or
// the length of a segment; it stores its value and objects in the stream
// under its kind (90 unless given; RegisterFakeSelection registers 90 and
// 17).
#pragma once

#include "framework/documents/qv_hot_link.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/application_services.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/object_read_keeper.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace geomtest {

constexpr uint32_t kFakeSelectionKind = 90;

class FakeSelection : public GeometrySelection {
 public:
  enum Value { kNumber, kPoint, kText, kSegmentLength };
  FakeSelection() = default;
  FakeSelection(Value v, gobject* a = nullptr, gobject* b = nullptr, uint32_t kind = kFakeSelectionKind)
      : value(v), kind_(kind) {
    objects[0].Assign(a);
    objects[1].Assign(b);
  }

  OBCD* GetValue(OBCD* out, int32_t) override {
    const auto* s = dynamic_cast<const gsegment*>(GetObject(0));
    *out = value == kSegmentLength && s != nullptr
               ? OBCDPoint::Distance(s->StartPoint()->GetPoint(), s->EndPoint()->GetPoint())
               : number;
    return out;
  }
  QVString* GetText(QVString* out, int32_t) override {
    *out = text;
    return out;
  }
  OBCDPoint* GetPointValue(OBCDPoint* out, int32_t) override {
    *out = point;
    return out;
  }
  bool IsNumber() const override { return value == kNumber || value == kSegmentLength; }
  bool IsPoint() const override { return value == kPoint; }
  uint32_t GetKind() const override { return kind_; }
  gobject* GetObject(int32_t i) const override { return i == 0 || i == 1 ? HeldObject(objects[i]) : nullptr; }
  void Write(QVWriteFile& file) override {
    file.WriteU32(static_cast<uint32_t>(value));
    file.WriteOBCD(number);
    point.Write(file);
    file.WriteObject(GetObject(0));
    file.WriteObject(GetObject(1));
  }
  void Read(QVReadFile& file) override {
    value = static_cast<Value>(file.ReadU32() & 3);
    file.ReadOBCD(&number);
    point.Read(file);
    for (QVLinkableRef& ref : objects) {
      gobject* o = file.IsOk() ? file.ReadObjectOf<gobject>() : nullptr;
      KeepReadObject(o);
      ref.Assign(o);
    }
  }

  Value value = kNumber;
  OBCD number{};
  OBCDPoint point;
  QVString text;
  QVLinkableRef objects[2];

 private:
  uint32_t kind_ = kFakeSelectionKind;
};

template <uint32_t Kind>
GeometrySelection* MakeFakeSelection() {
  return new FakeSelection(FakeSelection::kNumber, nullptr, nullptr, Kind);
}

// Kind 90 and the two-segment kind 17.
inline void RegisterFakeSelection() {
  RegisterSelectionKind(kFakeSelectionKind, MakeFakeSelection<kFakeSelectionKind>);
  RegisterSelectionKind(17, MakeFakeSelection<17>);
}

}  // namespace geomtest
