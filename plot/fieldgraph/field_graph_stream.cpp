// The graph's part of the Differential Equation Graph's stored document:
// the current form (version 20) and the reading of every older one.
//
// Version 20, in order: u16 kind of the current list (0xFFFF without one);
// u8 mark style, u8 unit vectors, u8 field shown, 20 reserved bytes; the
// saved view scales and origin (four decimals); the direction-field, phase-
// plane and system lists; the function graphs; the x and y ranges; u16
// field columns, rows and solution direction; u16 condition kind << 4; the
// conditions; u8 axes setting.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/graph_list_old.h"
#include "plot/framework/tz_world_window.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr uint16_t kNoListKind = 0xFFFF;
// WriteBody writes these as zeros and ReadBody steps over them. Both loops use this count, which
// keeps the later fields in place.
constexpr int kReservedBytes = 20;
// The object versions the function graphs of older documents were written
// with.
constexpr uint16_t kOldObjectVersion = 2;
// Given to the function graphs of every document from version 4 to 19, while the object version
// changes over at version 10.
constexpr uint16_t kOldObjectDocumentVersion = 9;

// A stored 0 becomes 1 and a stored 500 becomes 40, so the field has at least one cell a side.
int32_t ClampCells(uint16_t stored) { return std::clamp<int32_t>(stored, 1, kFieldMaxCells); }

// The version words of a reader set for a stretch and restored after it.
class VersionScope {
 public:
  // The document version is saved in the initialiser list, before the body replaces it. The
  // destructor puts both words back, so the end of the enclosing block decides which reads see the
  // changed versions.
  VersionScope(QVReadFile& file, uint16_t version, uint16_t documentVersion)
      : file_(file), version_(file.SetVersion(version)), documentVersion_(file.DocumentVersion()) {
    file.SetDocumentVersion(documentVersion);
  }
  ~VersionScope() {
    file_.SetVersion(version_);
    file_.SetDocumentVersion(documentVersion_);
  }
  VersionScope(const VersionScope&) = delete;
  VersionScope& operator=(const VersionScope&) = delete;

 private:
  QVReadFile& file_;
  uint16_t version_;
  uint16_t documentVersion_;
};

// Bytes are compared, not values: the same number held in another form counts as a changed range.
bool SameRangeBytes(const OBCDRange& a, const OBCDRange& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Writing also changes the graph: it may drop the kept view, refreshes the saved scales and
// origin, and brings the conditions to the current list's kind. The order of the writes is the
// stored form and must match what ReadBody reads for version 20.
void VFieldGraph::WriteBody(QVWriteFile& file) {
  const uint16_t previous = file.SetVersion(kFieldStoredVersion);
  const int32_t kind = GetKind();
  file.WriteU16(kind < 0 ? kNoListKind : static_cast<uint16_t>(kind));
  file.WriteByte(fieldMarkStyle);
  file.WriteByte(unitVectors);
  file.WriteByte(fieldVisible);
  for (int i = 0; i < kReservedBytes; ++i) file.WriteByte(0);
  // A zoom or scroll since the kept view was shown alters at least one range. The kept view is
  // then dropped and the present one is written.
  if (keptView && !(SameRangeBytes(xRange, keptView->shownX) && SameRangeBytes(yRange, keptView->shownY)))
    keptView.reset();
  // Without a window, or with a zero or undefined scale, the values of the last read or write stay
  // and are written again.
  if (view != nullptr && FieldScaleUsable(view->xPixelsPerUnit) && FieldScaleUsable(view->yPixelsPerUnit) &&
      FieldIsFinite(view->origin.x) && FieldIsFinite(view->origin.y)) {
    savedViewScale[0] = view->xPixelsPerUnit;
    savedViewScale[1] = view->yPixelsPerUnit;
    savedViewOrigin = view->origin;
  }
  // Scales, origin and the ranges further down must all come from the same source, or the stored
  // view would mix two views.
  file.WriteOBCD(keptView ? keptView->scales[0] : savedViewScale[0]);
  file.WriteOBCD(keptView ? keptView->scales[1] : savedViewScale[1]);
  (keptView ? keptView->origin : savedViewOrigin).Write(file);
  fieldList->Write(file);
  planeList->Write(file);
  systemList->Write(file);
  graphObjects.Write(file);
  (keptView ? keptView->x : xRange).Write(file);
  (keptView ? keptView->y : yRange).Write(file);
  file.WriteU16(static_cast<uint16_t>(fieldColumns));
  file.WriteU16(static_cast<uint16_t>(fieldRows));
  file.WriteU16(static_cast<uint16_t>(solutionDirection));
  // Conditions of another kind than the current list's are gone.
  SyncConditionKind();
  // The kind goes above four zero bits: kind 2 is written as 0x20. ReadBody takes the zero low
  // bits as the sign of this layout and shifts back to 2.
  file.WriteU16(static_cast<uint16_t>(static_cast<uint32_t>(conditions.kind) << 4));
  conditions.Write(file);
  file.WriteByte(static_cast<uint8_t>(axesSetting));
  file.SetVersion(previous);
}

// Versions up to 2, version 3 and the later ones differ up to the function graphs, then share the
// ranges, cell counts and conditions. Most values are read into locals and taken over only while
// the file is still good, so a failed read leaves the earlier setting.
void VFieldGraph::ReadBody(QVReadFile& file, uint16_t v) {
  graphObjects.Clear();
  if (v <= 2) {
    currentList->TruncateFrom(0);
    auto* e = new VGraphEquation();
    e->Read(file);
    currentList->SetAt(0, e);
  } else if (v == 3) {
    const uint16_t selected = file.ReadU16();
    VGraphListOld old;
    old.Read(file);
    const auto* chosen = static_cast<const VGraphDataOld*>(old.GetAt(selected < old.Count() ? selected : 0));
    // The selected entry, or the first if the selection is out of range, sets the kind for the
    // whole list. A count of 2 gives kind 2; anything else, even no entry, gives kind 1.
    SetKind(chosen != nullptr && chosen->count == 2 ? 2 : 1);
    currentList->TruncateFrom(0);
    // Each old entry is flattened into one or two equations. Entries (a, b) and (c, d) with the
    // second selected give a, b, c, d, with c and d active. The limit is tested again before the
    // second half, because an entry begun at nine equations has room for only one.
    for (int32_t k = 0; k < old.Count() && currentList->Count() < kFieldMaxEquations; ++k) {
      const auto* entry = static_cast<const VGraphDataOld*>(old.GetAt(k));
      const uint8_t on = k == selected ? 1 : 0;
      currentList->Append(QVExpression(entry->first));
      currentList->EquationAt(currentList->Count() - 1)->active = on;
      if (QVExpression(entry->second).IsValid() && currentList->Count() < kFieldMaxEquations) {
        currentList->Append(QVExpression(entry->second));
        currentList->EquationAt(currentList->Count() - 1)->active = on;
      }
    }
    VersionScope scope(file, kOldObjectVersion, file.DocumentVersion());
    graphObjects.Read(file, false);
  } else {
    const uint16_t storedKind = file.ReadU16();
    // The kind must be set before any list is read: up to version 8 the file holds a single list,
    // which goes into the current one.
    if (file.IsOk()) SetKind(storedKind == kNoListKind ? -1 : storedKind);
    if (v == 8) {
      const int8_t x = static_cast<int8_t>(file.ReadByte());
      const int8_t y = static_cast<int8_t>(file.ReadByte());
      if (file.IsOk()) {
        currentList->SetStoredAxisVars(x, y);
        // Version 8 stores no independent variable here, so the one on the x axis serves. It is
        // asked back from the list, not taken from the byte.
        currentList->SetIndependentVar(currentList->XAxisVar());
      }
    }
    if (v < 6) {
      // Before version 6 two expressions stand where the styles came later. They are read only to
      // move past them.
      QVExpression unused;
      unused.Read(file);
      unused.Read(file);
    } else {
      const uint8_t style = file.ReadByte();
      const uint8_t unit = file.ReadByte();
      if (file.IsOk()) {
        // An unknown style becomes 0 and is not brought to the nearest known one: 7 gives 0, not
        // 4.
        fieldMarkStyle = style < 5 ? style : 0;
        unitVectors = unit < 2 ? unit : 0;
      }
    }
    fieldVisible = 1;
    if (v >= 12) {
      const uint8_t shown = file.ReadByte();
      for (int i = 0; i < kReservedBytes; ++i) file.ReadByte();
      if (file.IsOk()) fieldVisible = shown;
    }
    // Cleared first, so an older document or a failed read leaves zero scales, which
    // FieldScaleUsable refuses, and not those of the previous document.
    savedViewScale[0] = savedViewScale[1] = OBCD{};
    if (v >= 13) {
      OBCD sx{}, sy{};
      file.ReadOBCD(&sx);
      file.ReadOBCD(&sy);
      OBCDPoint origin;
      origin.Read(file);
      if (file.IsOk()) {
        savedViewScale[0] = sx;
        savedViewScale[1] = sy;
        savedViewOrigin = origin;
      }
    }
    if (v <= 8) {
      currentList->Read(file);
    } else {
      fieldList->Read(file);
      planeList->Read(file);
      systemList->Read(file);
    }
    // The lists are cut only after they have been read in full, so the file stands at the right
    // place: 13 stored equations are all read and 10 stay.
    for (VGraphList* list : {static_cast<VGraphList*>(fieldList), static_cast<VGraphList*>(planeList), systemList})
      list->TruncateFrom(std::min(list->Count(), kFieldMaxEquations));
    // The two versions change over separately. Version 9 reads the objects with 2 and 9, version
    // 15 with the file's own version and 9, and version 20 with both of the file's own.
    const uint16_t objectVersion = v < 10 ? kOldObjectVersion : file.Version();
    const uint16_t objectDocumentVersion = v < 20 ? kOldObjectDocumentVersion : file.DocumentVersion();
    VersionScope scope(file, objectVersion, objectDocumentVersion);
    graphObjects.Read(file, false);
  }
  OBCDRange x, y;
  x.Read(file);
  y.Read(file);
  if (file.IsOk()) {
    xRange = x;
    UpdateScale();
    yRange = y;
    UpdateScale();
  }
  if (file.IsOk()) {
    fieldColumns = ClampCells(file.ReadU16());
    fieldRows = ClampCells(file.ReadU16());
    const uint16_t direction = file.ReadU16();
    // A direction above 2 is taken as 2.
    solutionDirection = std::min<uint16_t>(direction, 2);
    const uint16_t kindWord = file.ReadU16();
    conditions.Read(file);
    // Set after the conditions are read and before their axes are worked out. 0x20 gives kind 2; a
    // word with any of its low four bits set gives no kind, and the current list's is used.
    conditions.kind = (kindWord & 0xF) == 0 ? kindWord >> 4 : GetKind();
    UpdateConditionAxes();
    // Before version 9 the conditions take the graph's own range.
    if (v < 9) {
      OBCD low, high;
      RangeStart(low);
      RangeEnd(high);
      for (int32_t i = 0; i < conditions.Count(); ++i)
        if (IC* ic = conditions.At(i)) ic->SetRange(low, high);
    }
    if (v >= 11) {
      // Read as signed, a byte of 0xFF is -1 and falls back to 2 like any other value outside 0 to
      // 2.
      const int8_t axes = static_cast<int8_t>(file.ReadByte());
      if (file.IsOk()) axesSetting = axes >= 0 && axes <= 2 ? axes : 2;
    }
  }
  if (!file.IsOk()) fieldVisible = 1;
  // Runs after a failed read too, since the lists may already have been replaced and earlier
  // results no longer belong to them.
  ResetComputations(true);
}

// Zero is refused because the scales serve as divisors, as in ScrollToShow. A negative scale
// passes.
bool FieldScaleUsable(const OBCD& v) { return FieldIsFinite(v) && !ObcdIsZero(v); }
