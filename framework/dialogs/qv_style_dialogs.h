// The graph style dialogs: "Style Settings" shows the four style rows of one
// graph (character colour, plot type, line colour, area colour) with a sample
// of each value; touching a row opens "Color Settings" (ten colours) or
// "Graph Plot Type" (five line styles) on the dialog's working copy, and OK
// hands the working copy to the caller's record. Choices can be excluded per
// row and rows greyed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "framework/dialogs/qv_dialog.h"
#include "framework/dialogs/qv_style_samples.h"

class PegPrompt;
class PegRadioButton;

// The clicked signal of the OK button (id 1002).
constexpr uint16_t kMsgStyleOk = PegSignalType(kButtonOk, kSignalClicked);
// Ids of the colour dialog's choice buttons, of the plot-type dialog's
// buttons and of the style dialog's row prompts.
constexpr uint16_t kColorButtonFirstId = 3301;
constexpr uint16_t kPlotTypeButtonFirstId = 3351;
constexpr uint16_t kStylePromptFirstId = 3401;
constexpr int kStyleRowCount = 4;

// A list of values ended by -1 (or by the span's end), kept as given.
std::vector<int32_t> ExclusionList(std::span<const int32_t> list);

// What the colour and plot-type dialogs share: a column of choice buttons of
// which some can be excluded (disabled and remembered).
class QVStyleChoiceDialog : public QVDialog {
 public:
  // Disables the buttons of the listed values and remembers the values.
  virtual void SetExcluded(std::span<const int32_t> values);
  template <typename... T>
  void SetExcludedArgs(T... values) {
    const int32_t list[] = {static_cast<int32_t>(values)..., -1};
    SetExcluded(list);
  }
  virtual int ExcludedCount() const { return static_cast<int>(excluded_.size()); }
  virtual int32_t ExcludedAt(int index) const;

 protected:
  explicit QVStyleChoiceDialog(uint16_t title_message);
  // The index of the button a listed value names, or -1.
  virtual int ButtonOfValue(int32_t value) const = 0;
  virtual PegRadioButton* ButtonAt(int index) const = 0;

 private:
  std::vector<int32_t> excluded_;
};

class QVColorSetting : public QVStyleChoiceDialog {
 public:
  explicit QVColorSetting(QVStyleColor* result);
  ~QVColorSetting() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  // Excluded values are button ids (3301 to 3310).
  PegRadioButton* Button(int k) const { return buttons_[k]; }

 protected:
  int ButtonOfValue(int32_t id) const override;
  PegRadioButton* ButtonAt(int index) const override { return buttons_[index]; }

 private:
  PegRadioButton* buttons_[kStyleColorChoices] = {};
  QVStyleColor* result_;
  QVSampleBitmap mix_;
};

class GraphPlotTypeEx : public QVStyleChoiceDialog {
 public:
  explicit GraphPlotTypeEx(uint32_t* result);
  ~GraphPlotTypeEx() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  // Excluded values are plot-type codes.
  PegRadioButton* Button(int i) const { return buttons_[i]; }

 protected:
  int ButtonOfValue(int32_t code) const override { return code < 0 ? -1 : FindPlotType(static_cast<uint32_t>(code)); }
  PegRadioButton* ButtonAt(int index) const override { return buttons_[index]; }

 private:
  PegRadioButton* buttons_[kPlotTypeCount] = {};
  uint32_t* result_;
};

class QVStyleSetting : public QVDialog {
 public:
  explicit QVStyleSetting(QVStyleRecord* record);
  ~QVStyleSetting() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  // The exclusion list of row 0 to 3, handed to that row's sub-dialog.
  virtual void SetExcluded(int row, std::span<const int32_t> list);
  template <typename... T>
  void SetExcludedArgs(int row, T... values) {
    const int32_t list[] = {static_cast<int32_t>(values)..., -1};
    SetExcluded(row, list);
  }
  // Greys the listed rows (0 to 3): their prompts turn pale and touching
  // them opens nothing.
  virtual void GreyRows(std::span<const int32_t> rows);
  template <typename... T>
  void GreyRowsArgs(T... rows) {
    const int32_t list[] = {static_cast<int32_t>(rows)..., -1};
    GreyRows(list);
  }

  const QVStyleRecord& Working() const { return working_; }
  PegPrompt* Prompt(int row) const { return prompts_[row]; }
  bool IsGreyed(int row) const { return row >= 0 && row < kStyleRowCount && greyed_[row]; }
  // The picture row `row` shows for its value (null for none).
  const PegBitmap* RowSample(int row);
  // The rectangle touching which opens row `row`'s dialog.
  PegRect RowRect(int row) const;
  // Opens the sub-dialog of a row (nothing for a greyed row).
  void OpenRow(int row);

 private:
  QVStyleColor* RowColor(int row);

  QVStyleRecord working_;
  QVStyleRecord* record_;
  PegPrompt* prompts_[kStyleRowCount] = {};
  QVSampleBitmap mix_;
  std::vector<int32_t> excluded_[kStyleRowCount];
  bool greyed_[kStyleRowCount] = {};
  QVSampleBitmap swatch_;
};
