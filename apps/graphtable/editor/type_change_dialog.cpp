// The line's type-change dialog ("Type"): a column of radio buttons with
// the relations of the line's family (y or x), the current one selected,
// and OK and Cancel; OK writes the chosen type into the caller's variable.
#include <vector>

#include "apps/graphtable/editor/line_control.h"
#include "framework/framework_services.h"
#include "framework/dialogs/qv_dialog.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "plot/table/dialogs/dialog_buttons.h"
#include "system/messages.h"

namespace graphtable {

namespace {

// One row of the dialog: the number of its message text and the function type it stands for, which
// also becomes the radio button's id.
struct TypeChoice {
  int32_t message;
  uint16_t type;
};

constexpr TypeChoice kYFamily[] = {{720, 3123}, {724, 3127}, {725, 3129}, {726, 3131}, {727, 3133}, {1540, 3199}};
constexpr TypeChoice kXFamily[] = {{723, 3126}, {728, 3128}, {729, 3130}, {730, 3132}, {731, 3134}};

// Decides the family for the whole dialog: a type missing from kYFamily gets the x rows, and if it
// is missing there too, no button starts selected.
bool InYFamily(uint16_t type) {
  for (const TypeChoice& c : kYFamily)
    if (c.type == type) return true;
  return false;
}

class TypeChangeDialog : public QVDialog {
 public:
  explicit TypeChangeDialog(uint16_t* type)
      : QVDialog(QVDialogSize{1, 1}, shell::MessageTextOr(719, "Type"), nullptr, 0, 0), type_(type) {
    const bool y = InYFamily(*type);
    const TypeChoice* choices = y ? kYFamily : kXFamily;
    const size_t count = y ? std::size(kYFamily) : std::size(kXFamily);
    for (size_t i = 0; i < count; ++i) {
      // Rows are 30 pixels apart, starting 10 below the client top, so the third row (i = 2) sits
      // at client.top + 70.
      auto* radio = new PegRadioButton(I16(client.left + 3), I16(client.top + 10 + 30 * static_cast<int>(i)),
                                       shell::MessageTextOr(choices[i].message), choices[i].type, 0x8000);
      if (choices[i].type == *type) radio->SetSelected(true);
      AddChild(radio, false);
      radios_.push_back(radio);
    }
    AddOkCancelButtons(this);
  }

  int32_t HandleMessage(const PegMessage& message) override {
    // The choice is copied out before QVDialog handles the OK click. Closing by another button
    // leaves the caller's variable as it was.
    if (message.type == PegSignalType(kButtonOk, kSignalClicked)) {
      for (PegRadioButton* radio : radios_)
        if (radio->IsSelected()) *type_ = radio->id;
    }
    return QVDialog::HandleMessage(message);
  }

 private:
  uint16_t* type_;
  std::vector<PegRadioButton*> radios_;
};

}  // namespace

// The dialog keeps the pointer and reads it at construction, so it must hold the line's current
// type and stay valid until the run is over.
uint32_t RunTypeChangeDialog(uint16_t* type) {
  ModalRunner runner;
  runner.Attach(new TypeChangeDialog(type));
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

}  // namespace graphtable
