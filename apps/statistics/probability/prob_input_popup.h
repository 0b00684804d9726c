// ProbabilityInputPopup: the Probability application's set-up dialog for
// one experiment. Four radio buttons choose one die, two dice added, two
// dice multiplied or a container; the dice layout asks the trials and the
// faces, the container layout the six ball counts A to F, the trials and
// whether drawn balls are replaced (Yes/No). The layout not shown stays
// detached but owned; the cursor keys and EXE move between the fields.
#pragma once

#include <cstdint>
#include <string>

#include "framework/dialogs/qv_dialog.h"

class PegCheckBox;
class PegPrompt;
class PegRadioButton;
class PegString;
struct PegBitmap;

enum : uint16_t {
  kProbRadioOneDie = 800,
  kProbRadioDiceAdded = 801,
  kProbRadioDiceMultiplied = 802,
  kProbRadioContainer = 803,
  kProbDiceTrialsId = 804,
  kProbTrialsId = 805,  // the dice faces, and the container's trials
  kProbFirstCountId = 806,
  kProbReplaceYesId = 812,
  kProbReplaceNoId = 813,
};

class ProbabilityInputPopup : public QVDialog {
 public:
  ProbabilityInputPopup(uint8_t kind, const std::string& trials, const std::string& faces, const uint32_t counts[6]);
  ~ProbabilityInputPopup() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;

  // The attached strings' texts: trials and faces (containers: "6"), the
  // ball counts read back; 0, or 43 for the first empty text (read as "0")
  // or the first count that is no plain integer.
  uint32_t ReadFields(std::string* trials, std::string* faces);
  void ShowDiceLayout();
  static void MoveDetachedChild(PegThing* child, int16_t dx, int16_t dy);

  uint8_t Kind() const { return kind_; }
  uint32_t Count(int colour) const { return counts_[colour]; }
  bool ShowsContainer() const { return kind_ == 3 || kind_ == 4; }

 private:
  void ShowContainerLayout();
  void AttachContainer();
  void DetachContainer();
  void AttachDice();
  void DetachDice();
  void SetReplace(bool yes);
  void MoveFocusFrom(uint16_t id, uint8_t signal);

  uint8_t kind_ = 0;
  PegString* diceTrials_ = nullptr;
  PegString* diceFaces_ = nullptr;
  PegString* countFields_[6] = {};
  PegString* containerTrials_ = nullptr;
  PegPrompt* diceTrialsPrompt_ = nullptr;
  PegPrompt* diceFacesPrompt_ = nullptr;
  PegPrompt* countPrompts_[6] = {};
  PegPrompt* containerTrialsPrompt_ = nullptr;
  PegPrompt* replacePrompt_ = nullptr;
  PegCheckBox* yes_ = nullptr;
  PegCheckBox* no_ = nullptr;
  uint32_t counts_[6] = {};
  const PegBitmap* picture_ = nullptr;
};

// Runs the dialog modally: 1002 (OK) or 1003 (Cancel); after OK *out holds
// the dialog's kind, texts and counts and *error ReadFields' code.
struct ProbSetup {
  uint8_t kind = 0;
  std::string trials;
  std::string faces;
  uint32_t counts[6] = {};
};
uint16_t RunProbabilityInputPopup(ProbSetup* setup, uint32_t* error);

// What the Probability window runs for a set-up: the dialog above, unless
// a runner is installed (tests answer with a scripted set-up); null puts
// the dialog back.
using ProbSetupRunner = uint16_t (*)(ProbSetup* setup, uint32_t* error);
void SetProbSetupRunner(ProbSetupRunner runner);
uint16_t RunProbabilitySetup(ProbSetup* setup, uint32_t* error);
