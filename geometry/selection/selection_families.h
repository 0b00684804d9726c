// The bases of the selection classes: one object, two objects, the objects
// of a list (many objects, and the fallback of every pair without a class of
// its own) and every closed figure of a list. Each concrete class remembers
// its code class-wide (RememberedCodeOf), so that the next selection of the
// class opens with the code the user chose last.
#pragma once

#include <cstdint>

#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/geometry_selection.h"
#include "geometry/objects/gobject.h"

namespace geomsel {

// The class-wide remembered code of a kind (the polar functions share the
// functions'), at program start the code of the kind table.
uint16_t& RememberedCodeOf(uint32_t kind);
// Every remembered code back to its value at program start.
void ResetRememberedCodes();

// The name of a selection: sets it (at most 15 bytes), shows it, locks.
void SetSelectedName(gobject* object, const char* text);

class SingleEntityGeometrySelection : public GeometrySelection {
 public:
  explicit SingleEntityGeometrySelection(gobject* object = nullptr) { object_.Assign(object); }
  void RememberCode() override;
  uint16_t GetRememberedCode() const override;
  // The codes of the class's kind table row.
  QVDropDownButton* CreateCodeButton() override;
  // Code 2073 sets the name; other codes take the lock protocol.
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
  bool IsLocked(constraint_engine& engine) override;
  gobject* GetObject(int32_t index) const override { return index == 0 ? HeldObject(object_) : nullptr; }
  bool IsDoomed() const override;
  void Write(QVWriteFile& file) override;
  void Read(QVReadFile& file) override;

  gobject* Object() const { return HeldObject(object_); }

 protected:
  QVLinkableRef object_;
};

class TwoEntityGeometrySelection : public GeometrySelection {
 public:
  TwoEntityGeometrySelection(gobject* first = nullptr, gobject* second = nullptr) {
    first_.Assign(first);
    second_.Assign(second);
  }
  void RememberCode() override;
  uint16_t GetRememberedCode() const override;
  QVDropDownButton* CreateCodeButton() override;
  gobject* GetObject(int32_t index) const override;
  bool IsDoomed() const override;
  void Write(QVWriteFile& file) override;
  void Read(QVReadFile& file) override;

  gobject* First() const { return HeldObject(first_); }
  gobject* Second() const { return HeldObject(second_); }

 protected:
  QVLinkableRef first_;
  QVLinkableRef second_;
};

// The objects of the document's list (not owned); kind 0.
class MultipleEntityGeometrySelection : public GeometrySelection {
 public:
  explicit MultipleEntityGeometrySelection(gob_list* list = nullptr) : list_(list) {}
  gob_list* GetOwnerList() const override { return list_; }

 private:
  gob_list* list_;
};

// Every shown and defined closed figure of the document's list (not owned;
// none after reading, when every value is 0): their total area and perimeter.
class MultiPolygonGeometrySelection : public GeometrySelection {
 public:
  static constexpr uint32_t kKind = 21;
  explicit MultiPolygonGeometrySelection(gob_list* list = nullptr) : list_(list) {}
  OBCD* GetValue(OBCD* out, int32_t code) override;
  QVString* GetText(QVString* out, int32_t code) override;
  QVString* GetCodeLabel(QVString* out, int32_t code) override;
  void RememberCode() override { RememberedCodeOf(kKind) = static_cast<uint16_t>(valueIndex); }
  uint16_t GetRememberedCode() const override { return RememberedCodeOf(kKind); }
  QVDropDownButton* CreateCodeButton() override;
  bool IsNumber() const override;
  uint32_t GetKind() const override { return kKind; }
  gob_list* GetOwnerList() const override { return list_; }
  void SetOwnerList(gob_list* list) override { list_ = list; }
  void Read(QVReadFile& file) override;

 private:
  gob_list* list_;
};

}  // namespace geomsel
