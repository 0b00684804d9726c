/*
 * Shows one stored variable in a modal pop-up picked by its type number, and runs the small dialog
 * that picks the type filter. Text for most of the handled types comes from the algebra kernel;
 * types 71 and 72 are read straight from the record's bytes, and type 78 from the item's
 * identification. The text is complete before a pop-up is built, so a failed conversion opens
 * none. Both view pop-ups share a base that supplies the frame, the OK button and the content
 * area. Dialogs are created with new, handed to a ModalRunner, run and then disposed through it.
 */
#include "apps/storage/variables/variable_views.h"

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/text_variables.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "apps/storage/storage_texts.h"
#include "apps/storage/variables/variable_display.h"
#include "framework/framework_services.h"
#include "framework/dialogs/qv_dialog.h"
#include "guikit/core/kit_globals.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/text_box.h"
#include "matheditor/math_window.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"
#include "system/kernel_start.h"
#include "system/messages.h"

namespace {

constexpr int32_t kMsgVariableTypeTitle = 179;
constexpr int32_t kMsgApplicationName = 1405;
constexpr int32_t kMsgDataType = 1406;
constexpr uint16_t kTextLimit = 1000;
constexpr uint16_t kTextStyle = 0xA402;
constexpr int16_t kMathLimit = 30720;
constexpr uint32_t kShortMemory = 1024;

PegTextButton* BottomButton(const PegThing* dialog, int left, int32_t text, uint16_t id) {
  const int top = dialog->outer.bottom - 40;
  return new PegTextButton(PegRect::Make(left, top, left + 96, top + 33), StorageText(text), id, 0x8080, 0xFFFF);
}

// A view pop-up: size class 2, titled with the variable's name, one OK.
class ViewPopup : public QVDialog {
 public:
  explicit ViewPopup(const char* title) : QVDialog(QVDialogSize{2, 1}, title, nullptr, kFrameThin, 2) {
    AddChild(BottomButton(this, outer.left + (outer.Width() - 97) / 2, kMsgOk, kButtonOk), false);
  }
  // The bottom margin of 46 keeps the content above the OK button, whose top lies 40 above the
  // outer edge; change the two together.
  PegRect Area() const { return PegRect::Make(client.left + 4, client.top + 4, client.right - 4, client.bottom - 46); }
};

// ViewValDataPOPUP: the text in a multi-line text box.
class ViewValDataPopup : public ViewPopup {
 public:
  ViewValDataPopup(const char* title, const std::string& text) : ViewPopup(title) {
    AddChild(new PegTextBox(Area(), 0, kTextStyle, text.c_str(), kTextLimit), false);
  }
};

// ViewNaturalDisplayPOPUP: the text as a formula in a math window.
class ViewNaturalDisplayPopup : public ViewPopup {
 public:
  ViewNaturalDisplayPopup(const char* title, const std::string& text) : ViewPopup(title) {
    auto* math = new MathWindowQV(Area(), 0, 0, 1, 0, kMathLimit, kMathLimit, 0);
    LMORef object;
    LinearTextToMathObject(object, QVString(text.c_str()), 1, 0, 1, nullptr, nullptr);
    // When the text gives no math object, the window shows it as plain text instead of staying
    // empty.
    if (object.Get() != nullptr) {
      math->SetMathObject(object);
    } else {
      math->SetText(text.c_str());
    }
    math->SetReadOnly(true);
    AddChild(math, false);
  }
};

// Callers pass a fresh dialog and never delete it, so it must not be touched after Dispose. The
// answer of Run is dropped because a view offers only OK.
void RunModal(QVDialog* dialog) {
  ModalRunner runner;
  runner.Attach(dialog);
  runner.Run();
  runner.Dispose();
}

// The value's display text through the algebra kernel, started first when
// no application has started it yet (the Variable Manager opens from the
// System application too); false (after its error box, 4 when main memory
// is short, else 1) when it cannot be made.
bool ValueText(const char* folder, const char* name, std::string& out) {
  if (!shell::StartAlgebraKernel()) {
    shell::ShowErrorBox(4, 0);
    return false;
  }
  // The previous setting is kept and put back, rather than cleared, so a caller that already
  // suppressed the check stays suppressed. The restore comes before the null test so that both
  // exits pass through it.
  const uint8_t kept = shell::SwapBreakCheckSuppressed(1);
  char* text = CasVariableText(folder, name);
  shell::SwapBreakCheckSuppressed(kept);
  if (text == nullptr) {
    // With 1023 bytes free the box is 4, with 1024 it is 1.
    shell::ShowErrorBox(McsGetFreeBytes(nullptr) < kShortMemory ? 4 : 1, 0);
    return false;
  }
  out = text;
  // The kernel's buffer is released only after out holds its own copy.
  CasFree(text);
  return true;
}

}  // namespace

// Only types 71 and 72 use data and size; the others look the variable up by folder and name.
// ValueText has already shown its error box when it fails, while a malformed 71 or 72 record and
// an unlisted type return silently.
void ViewVariable(const char* folder, const char* name, uint8_t type, const uint8_t* data, uint32_t size) {
  std::string text;
  switch (type) {
    case 1: case 2: case 5: case 6: case 10:
      if (ValueText(folder, name, text)) RunModal(new ViewValDataPopup(name, text));
      return;
    case 12: case 18:
      if (ValueText(folder, name, text)) RunModal(new ViewNaturalDisplayPopup(name, text));
      return;
    case 71: case 72: {
      const char* start = nullptr;
      const char* end = nullptr;
      uint8_t kind = 0;
      // The record is read as 32-bit words, so a null pointer or a size such as 10 is turned away
      // before the cast; the order of the tests matters.
      if (data == nullptr || size % 4 != 0 ||
          GetTextVarBody(reinterpret_cast<const uint32_t*>(data), size, type, &start, &end, &kind) != 0 ||
          start == nullptr || end == nullptr || end <= start)
        return;
      // An executable program has no text to show.
      if (type == 71 && kind == 1) return;
      // The parameter list comes first; the body, the text shown, follows
      // it up to its own terminator, as tokens in kinds 4 and 5.
      const uint8_t* body = reinterpret_cast<const uint8_t*>(end);
      const uint8_t* limit = data + size;
      // The terminator must lie inside the record, because the plain-text branch copies up to the
      // first zero byte with no length. With size 40 and the body at offset 24, the 16 remaining
      // bytes are searched.
      if (body >= limit || std::memchr(body, 0, static_cast<size_t>(limit - body)) == nullptr) return;
      if (kind == 4 || kind == 5) {
        std::vector<char> shown(kTextTokenLimit, 0);
        uint32_t length = 0;
        if (DetokeniseText(body, shown.data(), &length) != 0) return;
        // The reported length bounds the copy, not a terminator in the buffer.
        text.assign(shown.data(), length);
      } else {
        text.assign(reinterpret_cast<const char*>(body));
      }
      RunModal(new ViewValDataPopup(name, text));
      return;
    }
    case 78: {
      std::string application, document;
      ReadItemIdentification(folder, name, application, document);
      text = std::string(StorageText(kMsgApplicationName)) + "\r" + application + "\r" + StorageText(kMsgDataType) +
             "\r" + document;
      RunModal(new ViewValDataPopup(name, text));
      return;
    }
    default: return;
  }
}

namespace {

// GetDispValType: a combo box of the filter items with OK and Cancel.
class VariableTypeChooser : public QVDialog {
 public:
  explicit VariableTypeChooser(uint8_t* filter)
      : QVDialog(QVDialogSize{1, 1}, StorageText(kMsgVariableTypeTitle), nullptr, kFrameThin, 2), filter_(filter) {
    const PegRect c = client;
    auto* combo = new PegComboBox(PegRect::Make(c.left + 7, c.top + 20, c.left + 303, c.top + 199),
                                  kVarDispTypeComboId, 0xA041);
    combo->SetScrollMode(kScrollVAuto);
    // Counts the rows really added, which differs from the filter number once an empty label is
    // skipped. If only number 2 had no label, filter 3 would be row 1. A filter that matches no
    // row leaves the first one selected.
    int16_t index = 0;
    int16_t chosen = 0;
    for (uint8_t number = 1; number <= 13; ++number) {
      const char* label = FilterLabel(number);
      if (label[0] == 0) continue;
      combo->AddChildToEnd(new PegComboBoxItemPrompt(0, 0, label, number, kStorageComboItemStyle, nullptr), false);
      if (number == *filter_) chosen = index;
      ++index;
    }
    if (PegThing* item = combo->SetSelectedIndex(chosen))
      if (auto* prompt = dynamic_cast<PegTextThing*>(item); prompt != nullptr && combo->Field() != nullptr)
        combo->Field()->SetText(prompt->DataGet());
    AddChild(combo, false);
    AddChild(BottomButton(this, outer.left + 5, kMsgOk, kButtonOk), false);
    AddChild(BottomButton(this, outer.right - 100, kMsgCancel, kButtonCancel), false);
  }
  int32_t HandleMessage(const PegMessage& message) override {
    // A pick is only remembered here, so Cancel leaves the caller's filter as it was. Values
    // outside 1 to 13 are ignored.
    if (message.type == PegSignalType(kVarDispTypeComboId, 13)) {
      if (message.iData >= 1 && message.iData <= 13) pending_ = static_cast<uint8_t>(message.iData);
      return 0;
    }
    // The filter is written before the base class handles the click, which still has to see it. OK
    // without a pick changes nothing, since pending_ is still 0.
    if (message.type == PegSignalType(kButtonOk, kSignalClicked) && pending_ != 0) *filter_ = pending_;
    return QVDialog::HandleMessage(message);
  }
  int32_t DispatchModalMessage(const PegMessage& message) override {
    const int32_t result = QVDialog::DispatchModalMessage(message);
    // Results below kButtonClosed become 0, so only button-range values reach the modal loop as an
    // answer.
    return result >= kButtonClosed ? result : 0;
  }

 private:
  // Points at the caller's byte and is not owned; that byte must outlive the dialog.
  uint8_t* filter_;
  uint8_t pending_ = 0;
};

}  // namespace

// Returns the answer of the modal run; filter can change only when that run saw an OK click after
// a pick.
uint16_t RunVariableTypeChooser(uint8_t& filter) {
  ModalRunner runner;
  runner.Attach(new VariableTypeChooser(&filter));
  const uint16_t answer = runner.Run();
  runner.Dispose();
  return answer;
}
