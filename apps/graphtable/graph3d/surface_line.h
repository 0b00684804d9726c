// DDDLineControl: one line of the 3D Graph editor. A radio button (the one
// surface of the sheet that is drawn), the surface's name with "=" or ":",
// one math input field for z = f(x, y) or three for a parametric surface
// (Xst, Yst and Zst in s and t), and a colour sample that opens the style
// dialog for the area and line colours. EXE in a field stores it and moves
// on; emptying any field deletes every stored item of the number.
#pragma once

#include <cstdint>
#include <string>

#include "apps/graphtable/editor/line_control.h"
#include "apps/graphtable/graph3d/surface_definitions.h"

namespace graphtable {

inline constexpr uint16_t kThirdFieldId = 2503;
inline constexpr uint8_t kSurfaceLineType = 14;

class DDDLineControl : public EditorLineWindow {
 public:
  // texts are display texts, null or empty for none.
  DDDLineControl(const PegRect& rect, const char* text1, const char* text2, const char* text3, uint32_t number,
                 uint16_t kind, uint16_t colour, uint16_t colour2);
  ~DDDLineControl() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  void SetSelected(bool on);
  void DeselectOtherLines();
  void ChangeEmptyLineType(uint16_t kind);
  // Stores the line's texts; true on error (shown when checking).
  bool StoreLine(bool check);
  // The code of the line's last store that failed (0 when it stored).
  int32_t LastStoreError() const { return lastStoreError_; }
  void LayoutFields() override;
  void UpdateHeight();

  uint16_t Kind() const { return kind_; }
  uint32_t Number() const { return number_; }
  uint16_t Colour() const { return colour_; }
  uint16_t Colour2() const { return colour2_; }
  bool IsParametric() const { return kind_ == 3124; }
  bool HasText() const;
  // The line is defined: its z field, or all three fields, hold text.
  bool IsDefined() const;
  LineField* Field(int i) const { return fields_[i]; }
  const std::string& Label(int i) const { return labels_[i]; }
  // The style dialog's answer (1002 with the colours; 0xFFFF for Clear):
  // "Invalid Setting" when both are Clear, else the colours are stored.
  void ApplyColours(uint16_t colour, uint16_t colour2);

 private:
  void BuildLabels();
  int16_t FieldLeft() const;
  int FieldIndex(const PegThing* thing) const;
  // The attributes the line's items are stored with.
  SurfaceAttributes Attributes() const;
  void ShowError(LineField* field, int32_t code, uint32_t position);
  void StoreOnExe(int index);
  void MoveOn(int index);
  void MoveUp(int index);
  void MoveDown(int index);
  void ContentChanged(int index);
  void KindCheck();
  void PointerReleased(PegPoint point) override;
  void OpenStyleDialog();
  uint16_t NotebookKind() const;

  uint16_t kind_ = 3123;
  uint32_t number_ = 0;
  LineField* fields_[3] = {};
  uint32_t hasText_[3] = {};
  uint16_t colour_ = 0;
  uint16_t colour2_ = 0;
  std::string labels_[3];
  // The fields' texts as this line last stored them: a field's refill
  // after a store (its change message comes after the store) is no edit to
  // store again.
  std::string storedText_[3];
  int32_t lastStoreError_ = 0;
};

// The next line above (up) or below of a line in its client, or null.
DDDLineControl* FindLineAbove(const DDDLineControl* line);
DDDLineControl* FindLineBelow(const DDDLineControl* line);

}  // namespace graphtable
