// The modal dialogs of running programs: MsgOUT shows a title and a text
// (Message), ProgDispNatural a text as a natural-display formula
// (PrintNatural), MsgIN asks for a value, a string or a function body
// (Input, InputStr, InputFunc). Each runner gives 0 when the user confirmed
// (for MsgIN the store's result), 1 on Cancel and 134 when the dialog was
// closed from outside.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "apps/program/interpreter/prog_io_hooks.h"
#include "framework/dialogs/qv_dialog.h"

class PegString;
class PegTextBox;
class ScrollableMathWindowQV;

inline constexpr uint16_t kIdProgNaturalWindow = 1805;
inline constexpr uint16_t kIdProgInputLine = 1806;

// The frame the three share: 300 x 240 from (x0, 30), the buttons at its
// bottom corners.
class ProgMessageDialog : public QVDialog {
 public:
  ProgMessageDialog(const char* title, const char* text);
  int32_t HandleMessage(const PegMessage& message) override;

  const std::string& Text() const { return text_; }
  // The left edge of the dialogs: centred on a wider screen.
  static int16_t Left();

 protected:
  // The OK of the dialog: a result (the runner's + 100) ends it, -1 keeps it open.
  virtual int32_t Accept() { return 100; }
  void AddButtons(bool okFirst);
  // Ends the modal run with the result.
  int32_t Finish(int32_t result);

  std::string title_;
  std::string text_;
};

class MsgOUT : public ProgMessageDialog {
 public:
  MsgOUT(const char* title, const char* text);
  PegTextBox* TextBox() const { return textBox_; }

 private:
  PegTextBox* textBox_ = nullptr;
};

class ProgDispNatural : public ProgMessageDialog {
 public:
  ProgDispNatural(const char* title, const char* text);
  int32_t HandleMessage(const PegMessage& message) override;

 private:
  ScrollableMathWindowQV* mathWindow_ = nullptr;
};

class MsgIN : public ProgMessageDialog {
 public:
  // kind 1 or 3 a value, 4 the body of function, anything else a string.
  MsgIN(const char* title, const char* prompt, const prog::VarRef* target, const prog::ProgFunctionRecord* function,
        uint32_t kind);
  int32_t HandleMessage(const PegMessage& message) override;
  PegString* InputLine() const { return inputLine_; }

 protected:
  int32_t Accept() override;

 private:
  prog::VarRef target_{};
  prog::ProgFunctionRecord function_{};
  uint32_t kind_;
  PegString* inputLine_ = nullptr;
  std::string inputText_;
};

uint16_t RunMsgOUT(const char* title, const char* text);
uint16_t RunProgDispNatural(const char* title, const char* text);
uint16_t RunMsgIN(const char* title, const char* prompt, const prog::VarRef* target, uint32_t kind);
uint16_t RunMsgINFunction(const char* title, const char* prompt, const prog::ProgFunctionRecord* record);

// The dialog-dump line of PrintNatural's formula window: "math TEXT" (false
// for another dialog).
bool DumpProgNaturalFormula(std::FILE* out, const PegThing* dialog);
