#include "statistics/app/stat_graph_setting.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "algebra/core/output/number_text.h"
#include "numbers/obcd_values.h"
#include "statistics/app/list_variables.h"

namespace {

char* CopyOwnedText(const char* text) {
  const size_t n = std::strlen(text);
  char* copy = new (std::nothrow) char[n + 1];
  if (copy != nullptr) std::memcpy(copy, text, n + 1);
  return copy;
}

void CopyListName(char folder[9], char name[9], const char* fromFolder, const char* fromName) {
  const auto copy = [](char out[9], const char* text) {
    const size_t n = text == nullptr ? 0 : std::strlen(text);
    if (n > 8) {
      out[0] = 0;
      return;
    }
    std::memcpy(out, text == nullptr ? "" : text, n);
    out[n] = 0;
  };
  copy(folder, fromFolder);
  copy(name, fromName);
}

// The full 15-digit text of a coefficient; false when it is not finite.
bool CoefficientText(const OBCD& x, std::string* out) {
  char text[64] = "";
  if (ObcdKindClass(x) != 4) return false;
  if (ObcdToTextFull(&x, text) == 0 || text[0] == 0) return false;
  *out = text;
  return true;
}

// A polynomial's terms, a coefficient's text before each piece, joined with
// "+"; a term whose coefficient is zero is left out (the formula reads
// 3·x²-3, not 3·x²+0·x-3), the constant 0 standing for a polynomial of
// zero terms only.
std::string PolynomialFormula(const std::string* c, const OBCD* values, const char* const* pieces, int count) {
  std::string f;
  for (int i = 0; i < count; ++i) {
    if (ObcdIsZero(values[i])) continue;
    if (!f.empty()) f += "+";
    f += c[i] + pieces[i];
  }
  return f.empty() ? std::string("0") : f;
}

constexpr const char* kEuler = "\xEE\x02";
constexpr const char* kSquareRoot = "\xEE\x50";
constexpr const char* kPi = "\xEE\x04";

}  // namespace

void StatGraphSetting::FreeBuffers() {
  delete[] formula;
  delete[] label;
  formula = nullptr;
  label = nullptr;
}

void StatGraphSetting::SetFormula(const char* text) {
  delete[] formula;
  formulaLength = static_cast<uint32_t>(std::strlen(text));
  formula = CopyOwnedText(text);
}

void StatGraphSetting::SetLabel(const char* text) {
  delete[] label;
  label = text == nullptr ? nullptr : CopyOwnedText(text);
}

void StatGraphSetting::SetList1(const char* folder, const char* name) { CopyListName(list1Folder, list1Name, folder, name); }
void StatGraphSetting::SetList2(const char* folder, const char* name) { CopyListName(list2Folder, list2Name, folder, name); }
void StatGraphSetting::SetList3(const char* folder, const char* name) { CopyListName(list3Folder, list3Name, folder, name); }

StatGraphRecords NewStatGraphRecords() {
  auto* records = new (std::nothrow) StatGraphSetting*[kStatGraphRecordCount]();
  if (records == nullptr) return nullptr;
  for (int k = 0; k < kStatGraphRecordCount; ++k) {
    records[k] = new (std::nothrow) StatGraphSetting();
    if (records[k] == nullptr) {
      FreeStatGraphRecords(records);
      return nullptr;
    }
  }
  return records;
}

void FreeStatGraphRecords(StatGraphRecords& records) {
  if (records == nullptr) return;
  for (int k = 0; k < kStatGraphRecordCount; ++k) {
    if (records[k] == nullptr) continue;
    records[k]->FreeBuffers();
    delete records[k];
  }
  delete[] records;
  records = nullptr;
}

void CopyStatGraphSettings(StatGraphSetting* const source[10], StatGraphRecords* out) {
  if (out == nullptr) return;
  *out = NewStatGraphRecords();
  if (*out == nullptr || source == nullptr) return;
  const auto duplicate = [](const char* text) -> char* {
    return text == nullptr || text[0] == 0 ? nullptr : CopyOwnedText(text);
  };
  for (int k = 0; k < kStatGraphRecordCount; ++k) {
    if (source[k] == nullptr) continue;
    StatGraphSetting* copy = (*out)[k];
    *copy = *source[k];
    copy->formula = duplicate(source[k]->formula);
    copy->label = duplicate(source[k]->label);
  }
}

bool BuildRegressionFormula(int32_t graphType, const OBCD coefficients[5], StatGraphSetting* record) {
  // How many coefficients each type uses (a and b always).
  int used = 0;
  switch (graphType) {
    case 9: case 10: case 14: case 15: case 16: case 17: case 23: used = 2; break;
    case 11: case 19: used = 3; break;
    case 12: case 18: used = 4; break;
    case 13: used = 5; break;
    default: break;
  }
  std::string c[5];
  for (int i = 0; i < used; ++i) {
    if (!CoefficientText(coefficients[i], &c[i])) used = 0;
  }
  if (used == 0) {
    record->SetFormula("");
    return false;
  }
  std::string f;
  switch (graphType) {
    case 9: case 10: case 11: case 12: case 13: {
      static const char* const kPowers[5] = {"*x^4", "*x^3", "*x^2", "*x", ""};
      f = PolynomialFormula(c, coefficients, kPowers + 5 - used, used);
      break;
    }
    case 14: f = c[0] + "+" + c[1] + "ln(x)"; break;
    case 15: f = c[0] + kEuler + "^(" + c[1] + "x)"; break;
    case 16: f = c[0] + "*(" + c[1] + "^x)"; break;
    case 17: f = c[0] + "*(x^" + c[1] + ")"; break;
    case 18: f = c[0] + "*sin(" + c[1] + "*x+" + c[2] + ")+" + c[3]; break;
    case 19: f = c[2] + "/(1+" + c[0] + "*" + kEuler + "^(-" + c[1] + "*x))"; break;
    case 23: {
      static const char* const kPieces[2] = {"", "*x"};
      f = PolynomialFormula(c, coefficients, kPieces, 2);
      break;
    }
    default: break;
  }
  record->SetFormula(f.c_str());
  return true;
}

bool BuildNormalDensityFormula(const OBCD& mean, const OBCD& sigma, StatGraphSetting* record) {
  std::string m, s;
  if (!CoefficientText(mean, &m) || !CoefficientText(sigma, &s)) {
    record->SetFormula("");
    return false;
  }
  const std::string f = std::string("(1/(") + kSquareRoot + "(2*" + kPi + ")*" + s + "))*(" + kEuler + "^(-(((x-" + m +
                        ")^2)/(2*" + s + "^2))))";
  record->SetFormula(f.c_str());
  return true;
}

// ---- readers -------------------------------------------------------------------

int32_t StatGraphSetting::GetPointCount() const {
  int32_t n = ListLength(list1Folder, list1Name);
  if (n <= 0) return 0;
  if (IsBoxType()) n -= (box.hasLowOutliers ? 0 : 1) + (box.hasHighOutliers ? 0 : 1);
  return n;
}

bool StatGraphSetting::GetList1Value(int32_t row, OBCD* value) const {
  return row >= 1 && ListReadReal(list1Folder, list1Name, static_cast<uint32_t>(row), value) == 0;
}

bool StatGraphSetting::GetList2Value(int32_t row, OBCD* value) const {
  return row >= 1 && ListReadReal(list2Folder, list2Name, static_cast<uint32_t>(row), value) == 0;
}

namespace {
int32_t BoxL(const StatGraphSetting& s) { return s.IsBoxType() && s.box.hasLowOutliers ? 1 : 0; }
int32_t BoxH(const StatGraphSetting& s) { return s.IsBoxType() && s.box.hasHighOutliers ? 1 : 0; }
}  // namespace

bool StatGraphSetting::GetBoxLow(OBCD* value, bool outer) const {
  const int32_t row = graphType == kStatGraphMedBox && box.hasLowOutliers && !outer ? 2 : 1;
  return GetList1Value(row, value);
}

bool StatGraphSetting::GetBoxQ1(OBCD* value) const { return GetList1Value(2 + BoxL(*this), value); }
bool StatGraphSetting::GetBoxMed(OBCD* value) const { return GetList1Value(3 + BoxL(*this), value); }
bool StatGraphSetting::GetBoxQ3(OBCD* value) const { return GetList1Value(4 + BoxL(*this), value); }

bool StatGraphSetting::GetBoxHigh(OBCD* value, bool outer) const {
  int32_t row = 5 + BoxL(*this) + BoxH(*this);
  if (graphType == kStatGraphModBox && !outer) row -= 1;
  return GetList1Value(row, value);
}

bool StatGraphSetting::GetOutlier(int32_t index, OBCD* value, int32_t side) const {
  if (side == 0 && index >= 1 && index <= box.lowOutlierCount) return GetList2Value(index, value);
  if (side == 1 && index >= 1 && index <= box.highOutlierCount) return GetList2Value(box.lowOutlierCount + index, value);
  return false;
}

bool StatGraphSetting::IsBoxEndListed(int32_t side, bool inner) const {
  const int32_t row = side == 0 ? (inner ? 2 : 1) : 5 + BoxL(*this) + (box.hasHighOutliers && !inner ? 1 : 0);
  OBCD end;
  if (!GetList1Value(row, &end)) return false;
  const int32_t count = side == 0 ? box.lowOutlierCount : box.highOutlierCount;
  for (int32_t i = 1; i <= count; ++i) {
    OBCD outlier;
    if (GetOutlier(i, &outlier, side) && ObcdEqual(outlier, end)) return true;
  }
  return false;
}

int32_t StatGraphSetting::GetLowPointCount() const {
  return box.lowOutlierCount + (box.hasLowOutliers && !IsBoxEndListed(0, true) ? 1 : 0);
}

int32_t StatGraphSetting::GetHighPointCount() const {
  return box.highOutlierCount + (box.hasHighOutliers && !IsBoxEndListed(1, true) ? 1 : 0);
}

namespace {
// The i-th value of one side's outliers merged in ascending order with the
// box end (left out when it is not flagged or already listed).
bool MergedPoint(const StatGraphSetting& s, int32_t side, int32_t index, OBCD* value, bool inner) {
  const bool flagged = side == 0 ? s.box.hasLowOutliers : s.box.hasHighOutliers;
  const int32_t count = side == 0 ? s.box.lowOutlierCount : s.box.highOutlierCount;
  std::vector<OBCD> points;
  for (int32_t i = 1; i <= count; ++i) {
    OBCD v;
    if (s.GetOutlier(i, &v, side)) points.push_back(v);
  }
  if (flagged && !s.IsBoxEndListed(side, inner)) {
    const int32_t L = BoxL(s);
    const int32_t row = side == 0 ? (inner ? 2 : 1) : (inner ? 5 + L : 6 + L);
    OBCD end;
    if (s.GetList1Value(row, &end)) {
      size_t at = 0;
      while (at < points.size() && !ObcdGreater(points[at], end)) ++at;
      points.insert(points.begin() + static_cast<std::ptrdiff_t>(at), end);
    }
  }
  if (index < 1 || index > static_cast<int32_t>(points.size())) return false;
  *value = points[static_cast<size_t>(index - 1)];
  return true;
}
}  // namespace

bool StatGraphSetting::GetLowPoint(int32_t index, OBCD* value, bool inner) const {
  return MergedPoint(*this, 0, index, value, inner);
}

bool StatGraphSetting::GetHighPoint(int32_t index, OBCD* value, bool inner) const {
  return MergedPoint(*this, 1, index, value, inner);
}
