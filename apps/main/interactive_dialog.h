// RUNCASIntractive: the dialog base of the Interactive menu's commands. Its
// frame holds a title, a scrolling field area of prompt/field rows and OK and
// Cancel; built for a command id it lays out that command's rows (the
// generic dialogs), and the dispatcher turns the fields into the argument
// text. Up, Down and EXE move the focus around the fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialogs/qv_dialog.h"
#include "guikit/core/peg_window.h"
#include "storage/objects/qv_string.h"

class PegPrompt;
class PegString;
class PegTextButton;
class MathWindowQV;

// The field ids: the first argument, then 800 to 807.
constexpr uint16_t kInteractiveFirstField = 810;
constexpr uint16_t kInteractiveField800 = 800;

class RUNCASIntractive : public QVDialog {
 public:
  // selection: the caller's writable copy of the selected text, at least
  // 1366 bytes; the caller reads nothing of it afterwards (the dialog's
  // popups may use it as scratch).
  RUNCASIntractive(uint16_t commandId, const char* title, char* selection);
  ~RUNCASIntractive() override;

  int32_t HandleMessage(const PegMessage& message) override;
  // The fields' texts joined: "," and a closing ")" without a separator,
  // else " separator " between them; an empty first field is "ans", empty
  // later fields are left out. The line is not used.
  virtual void MakeArgumentText(QVString& out, MathWindowQV* line, const char* separator);
  // prefix " " name "(" variables ")=" expression, empty texts shifting the
  // later ones into their places; "ans" for a missing expression.
  virtual void MakeDefineText(QVString& out, MathWindowQV* line, const char* prefix);

  // The field with an id (800 to 807, 810), or null.
  PegString* FieldById(uint16_t id) const;
  PegWindow* FieldArea() const { return fieldArea; }
  uint16_t CommandId() const { return commandId; }
  int8_t ExtraFieldCount() const { return extraFieldCount; }

 protected:
  // Adds a prompt and field row at nextY; the field takes text.
  PegString* AddRow(uint16_t fieldId, int32_t promptId, const char* text);
  void AddHeading(int32_t promptId);
  // A field of a row whose top is top, from leftInset to rightInset pixels
  // right of the field area's client left, and the row's prompt at nextX:
  // made, not added.
  PegString* NewField(uint16_t fieldId, int16_t top, int16_t leftInset, int16_t rightInset, const char* text);
  PegPrompt* NewPrompt(int32_t promptId, int16_t top);

  int16_t nextX = 0;
  int16_t nextY = 0;
  PegString* firstField = nullptr;
  PegString* field800 = nullptr;
  PegString* fields801to807[7] = {};
  PegPrompt* lastPrompt = nullptr;
  PegTextButton* okButton = nullptr;
  PegTextButton* cancelButton = nullptr;
  int8_t extraFieldCount = 0;
  uint16_t commandId = 0;
  PegWindow* fieldArea = nullptr;

 private:
  void BuildGenericRows(char* selection);
};

// The bottom of the dialog rectangle of a command id before the landscape
// cut (283, or 175 for the short dialogs).
int16_t InteractiveDialogHeight(uint16_t commandId);

// The text rules of MakeArgumentText (separator null: "," and ")") and of
// MakeDefineText over the field texts in argument order.
std::string InteractiveArgumentText(const std::vector<const char*>& texts, const char* separator);
std::string InteractiveDefineText(const std::vector<const char*>& texts, const char* prefix);

// Where Up (signal 11), Down (12) and EXE (13) in a field move the focus,
// with n fields from 801 on in the ring and field 800 there or not: a field
// id, the dialog itself, or no move.
constexpr uint16_t kInteractiveRingStay = 0;
constexpr uint16_t kInteractiveRingDialog = 1;
uint16_t InteractiveRingTarget(uint16_t field, uint8_t signal, int n, bool has800);
