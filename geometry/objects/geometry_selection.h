// GeometrySelection: what the user has selected in a drawing (one, two or
// many objects), the model behind the measurement box. It names the values
// it can show by measurement codes, gives the value of a code as a number, a
// point or a text, and applies a typed value as a lock: a constraint edge
// added to the engine (the lock protocol here), or a flag of the object (the
// classes that replace the three lock operations). Measurements keep their
// selection and write it into the drawing's file. The selection classes live
// in geometry/selection/; GeometrySelectionRef is the counted handle.
//
// The operations follow in their slot order with the base behaviour. Calls
// up to the document or the module window go through GeometrySelectionHost
// (geometry/selection/selection_host.h), which the application implements.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

class GeometrySelectionHost;
class LMORef;
class QVDropDownButton;
class QVReadFile;
class QVWriteFile;
class constraint_engine;
class edge;
class ganimation;
class gob_list;
class gobject;
struct OBCDPoint;
struct OBCDRect;

class GeometrySelection {
 public:
  GeometrySelection() = default;
  GeometrySelection(const GeometrySelection&) = delete;
  GeometrySelection& operator=(const GeometrySelection&) = delete;

  // The values of a code (the current code stays): 0, the empty text, (0, 0)
  // and no label in the base.
  virtual OBCD* GetValue(OBCD* out, int32_t code);
  // The current code; the class remembers it for its next selection.
  virtual void SetValueIndex(int32_t code);
  virtual QVString* GetText(QVString* out, int32_t code);
  virtual OBCDPoint* GetPointValue(OBCDPoint* out, int32_t code);
  virtual QVString* GetCodeLabel(QVString* out, int32_t code);
  virtual void RememberCode() {}
  virtual uint16_t GetRememberedCode() const { return static_cast<uint16_t>(valueIndex); }
  // Whether the current code's value is a number, or a point.
  virtual bool IsNumber() const { return false; }
  virtual bool IsPoint() const { return false; }
  // GetText of code 0.
  virtual QVString* GetSummaryText(QVString* out);
  // The measurement box's code button (null: none).
  virtual QVDropDownButton* CreateCodeButton() { return nullptr; }
  // A text math object of the summary.
  virtual LMORef* GetValueMathObject(LMORef* out);
  // Releases the class's object references.
  virtual ~GeometrySelection() = default;
  // The constraint edge of the current code for the typed text (null text:
  // the template that finds the lock); null when the text is not a value in
  // range or the code has no constraint.
  virtual edge* MakeConstraint(const char* /*text*/) { return nullptr; }
  // The lock protocol: the constraint added (an equivalent one kept) and the
  // figure solved; false, and nothing changed, when it cannot be.
  virtual bool ApplyEdit(constraint_engine& engine, const char* text);
  // Removes the equivalent constraint; the caller solves.
  virtual void Unlock(constraint_engine& engine);
  virtual bool IsLocked(constraint_engine& engine);
  virtual uint32_t GetKind() const { return 0; }
  virtual QVString* GetStatusText(QVString* out);
  // Null past the last object.
  virtual gobject* GetObject(int32_t) const { return nullptr; }
  // Whether a selected object is marked for removal (its doomed bit).
  virtual bool IsDoomed() const { return false; }
  // A new animation of the selected objects for the document (null: none).
  virtual ganimation* AddAnimation(GeometrySelectionHost& /*document*/, const OBCDRect& /*world*/) { return nullptr; }
  // After a code was picked in the code button: false with a text for the
  // error box.
  virtual bool OnCodeChosen(GeometrySelectionHost& window, QVString* errorText);
  // A finite number of magnitude below 10^7.
  virtual bool IsValueInRange(OBCD value) const;
  // The code as a 32-bit word; the classes add their objects.
  virtual void Write(QVWriteFile& file);
  virtual void Read(QVReadFile& file);
  // After a successful edit: makes sure a point of contact exists.
  virtual bool EnsureIntersection(GeometrySelectionHost& /*window*/) { return false; }
  // The owner list of a multi-polygon selection (none for the others).
  virtual gob_list* GetOwnerList() const { return nullptr; }
  virtual void SetOwnerList(gob_list*) {}

  // GetText of the current code.
  QVString* GetText(QVString* out) { return GetText(out, valueIndex); }

  // The current measurement code (0 until set).
  int32_t valueIndex = 0;
  // The lock state last established by ApplyEdit, Unlock or IsLocked.
  uint8_t locked = 0;
  uint32_t refCount = 0;
};

// The counted handle of a selection: a copy shares it, the last release
// deletes it.
class GeometrySelectionRef {
 public:
  GeometrySelectionRef() = default;
  explicit GeometrySelectionRef(GeometrySelection* selection);
  GeometrySelectionRef(const GeometrySelectionRef& other);
  GeometrySelectionRef& operator=(const GeometrySelectionRef& other);
  ~GeometrySelectionRef();
  GeometrySelection* Get() const { return selection_; }
  // A count above 1 is decremented, otherwise the selection is deleted.
  void Release();

 private:
  GeometrySelection* selection_ = nullptr;
};
