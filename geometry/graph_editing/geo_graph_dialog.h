// GeoGraphDialog ("Function"): one function graph of the geometry entered
// or edited in a row of input fields, a function y = f(x), a polar graph or
// a parametric curve, with a box for the type when a new one is made (the
// type only shown when one is edited). The dialog works on its own object,
// replaced at each type change and stored field, and hands it out on OK.
// While it runs the kernel's angle unit is the Geometry application's.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/dialogs/qv_auto_fit_dialog.h"

class QVAutoComboBox;
class gobject;
namespace rows {
class QVEquationLineControl;
class ValidatingPositioningWindow;
}  // namespace rows

// The type box's id; signal 13 of it is a change of the type.
inline constexpr uint16_t kGraphTypeBoxId = 1;

class GeoGraphDialog : public QVAutoFitDialog {
 public:
  // A new object of the type (17, 19 or 20; any other counts as 17).
  GeoGraphDialog(uint32_t type, bool showTypeBox);
  // A copy of the object to edit (a new function for none).
  GeoGraphDialog(const gobject* existing, bool showTypeBox);
  ~GeoGraphDialog() override;

  int32_t HandleMessage(const PegMessage& message) override;
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override;

  // The object of the type from the current one's texts.
  void ChangeType(uint32_t type);
  // The row made again for the object.
  void RebuildRow();
  // The current object deleted; the dialog owns the new one.
  void SetObject(gobject* replacement);
  // Every field's text applied to the object.
  void StoreFields();

  // The dialog run modally: the object on OK (the caller owns it), null
  // otherwise. The existing object is never changed.
  static gobject* RunForNew(uint32_t type, bool showTypeBox);
  static gobject* RunForEdit(const gobject* existing, bool showTypeBox);

  rows::QVEquationLineControl* row = nullptr;
  QVAutoComboBox* typeBox = nullptr;
  rows::ValidatingPositioningWindow* rowsWindow = nullptr;
  gobject* object = nullptr;

 private:
  void BuildContent(bool showTypeBox);
  static gobject* Run(GeoGraphDialog* dialog);
};

// `dialog Function`, `combo 1 TEXT` (or `type TEXT` without the box), the
// row in the rows' text form, `focus ROW FIELD`; false for another dialog.
bool DumpGeoGraphDialog(PegThing* dialog, std::FILE* out);
