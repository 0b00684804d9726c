/*
 * Finds the variables that can have sliders by reading the selected functions of a graph sheet, or
 * the Conics equation, and dropping the graph's independent variable. GetSliderSourceFunction
 * supplies a function's token text, CollectExpressionVariables turns it into a comma-ended name
 * list, and NextNewListName picks from that list. FindNextSliderVariable joins these into a walk
 * whose position lives with the caller: index and taken must be passed back unchanged from one
 * call to the next. CollectSliderCandidates gathers the names in one go instead, in the list form
 * that BuildSortedNameArray accepts. The calls share one work list in storage and the installed
 * Picture Plot source.
 */
#include "plot/sliders/slider_discovery.h"

#include <algorithm>
#include <cstring>

#include "algebra/core/entries/variable_names.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/output/number_text.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "plot/graphwindow/conics/graph_stored_conic.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/picture_plot_windows.h"
#include "system/setup_flags.h"

namespace {

constexpr const char* kWorkFolder = "@APLWORK";
constexpr const char* kNameList = "SLD_LIST";
constexpr uint16_t kTypeY = 3123, kTypeParametric = 3124, kTypePolar = 3125, kTypeX = 3126;
constexpr int32_t kFunctionsPerSheet = 20;
constexpr int kConicsSubstitutionRounds = 20;

// While this is null, a lookup with Picture Plot active finds no function at all.
PicturePlotFunctionTextFn g_picturePlotSource = nullptr;

bool IsTwoByteLead(uint8_t byte) { return byte < 32 || byte >= 127; }

// The names of a comma-ended list, two-byte characters kept whole.
std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> names;
  std::string name;
  for (size_t i = 0; i < list.size(); ++i) {
    const uint8_t byte = static_cast<uint8_t>(list[i]);
    // The second byte of a character may have the value of a comma and must not end the name. A
    // lead byte with nothing after it is kept as a plain byte.
    if (IsTwoByteLead(byte) && i + 1 < list.size()) {
      name += list[i];
      name += list[++i];
      continue;
    }
    if (byte == ',') {
      names.push_back(name);
      name.clear();
      continue;
    }
    name += list[i];
  }
  // A last name without its comma still counts. Empty names between commas are kept as well:
  // "a,,b" gives "a", "" and "b".
  if (!name.empty()) names.push_back(name);
  return names;
}

uint16_t GraphTypeFromSetup() {
  switch (shell::GetSetupFlag(31)) {
    case 1: return kTypeParametric;
    case 2: return kTypePolar;
    case 3: return kTypeX;
    default: return kTypeY;
  }
}

bool PicturePlotActive() { return shell::PicturePlotWindowActive(shell::PicturePlotWindow::kGraph); }

// Wider than PicturePlotActive: the window also counts when it is only the other visible one.
bool PicturePlotPresent() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return false;
  for (QVModuleWindow* w : {frame->ActiveWindow(), frame->GetOtherVisibleWindow()})
    if (shell::IsPicturePlotWindow(w, shell::PicturePlotWindow::kGraph)) return true;
  return false;
}

}  // namespace

void SetPicturePlotFunctionSource(PicturePlotFunctionTextFn source) { g_picturePlotSource = source; }

int32_t GetSliderSourceFunction(uint16_t ownerKind, int32_t number, std::string texts[2], GraphFunctionInfo* info) {
  // Cleared before any lookup, so a caller that reuses its buffers never sees the previous
  // function's text after a failure.
  texts[0].clear();
  texts[1].clear();
  *info = GraphFunctionInfo{};
  // Tested before the owner kind, so an active Picture Plot supplies the functions even for a
  // Conics owner.
  if (PicturePlotActive()) {
    if (g_picturePlotSource == nullptr) return -1;
    return g_picturePlotSource(number, &texts[0], info) ? 0 : -1;
  }
  if (ownerKind == kSliderOwnerGraph)
    return FindGraphFunctionByNumber(number, &texts[0], &texts[1], info) ? 0 : -1;
  if (ownerKind == kSliderOwnerConics) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem("system", kConicsEquationItem, nullptr, nullptr, &data, &size) != 0 || data == nullptr) return -1;
    // The item holds the equation's linear text: its names are read from
    // its tokens, as a graph function's are (the text's multiplication dot
    // would otherwise join a·x into one name).
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    if (TokeniseTextToString(text.c_str(), &texts[0]) != 0) {
      texts[0].clear();
      return -1;
    }
    // The equation is presented as one selected Y function: it then passes the callers' test of
    // selected and has a single text to search.
    info->typeCode = kTypeY;
    info->colour = 0x633F;
    info->selected = 1;
    return 0;
  }
  return -1;
}

bool IsConicsContext() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return false;
  QVModuleWindow* active = frame->ActiveWindow();
  QVModuleWindow* other = frame->GetOtherVisibleWindow();
  for (QVModuleWindow* w : {active, other})
    if (w != nullptr && GraphEditorKindOf(w) == GraphEditorKind::kConics) return true;
  // The editor may be in either visible window, but a Conics graph counts only when it is the
  // active one. The type code is checked before the cast to GraphWindow.
  return active != nullptr && active->type_code == kGraphWindowKind &&
         static_cast<GraphWindow*>(active)->WindowKind() == kConicsGraphVariant;
}

bool IsSliderCandidateName(const char* name, uint16_t typeCode) {
  if (name == nullptr || name[0] == 0) return false;
  // Relies on the four type codes following the order of the setup values: setup 2 gives 3123 + 2
  // = 3125, polar.
  if (typeCode == 0) typeCode = static_cast<uint16_t>(kTypeY + shell::GetSetupFlag(31));
  switch (typeCode) {
    case kTypeParametric: return std::strcmp(name, "t") != 0;
    case kTypePolar: return std::strcmp(name, "\xED\x6E") != 0;
    case kTypeX: return std::strcmp(name, "y") != 0;
    // In an ordinary Y graph y is a variable like any other and may get a slider; the Conics
    // equation uses both x and y as coordinates.
    default: return std::strcmp(name, "x") != 0 && !(IsConicsContext() && std::strcmp(name, "y") == 0);
  }
}

int32_t CollectExpressionVariables(const char* tokens, std::string* list, uint16_t typeCode) {
  list->clear();
  if (const uint32_t code = CasCollectVariableNames(tokens, kWorkFolder, kNameList)) return static_cast<int32_t>(code);
  uint16_t count = 0;
  int32_t result = McsGetListSize(kWorkFolder, kNameList, nullptr, nullptr, nullptr, &count);
  for (uint16_t i = 0; result == 0 && i < count; ++i) {
    uint32_t size = 0;
    uint8_t* data = nullptr;
    uint8_t type = 0;
    result = McsGetListElement(kWorkFolder, kNameList, i, &size, &data, &type);
    if (result != 0 || data == nullptr) break;
    // Nine zeroed bytes and a copy of at most eight leave the name terminated whatever size the
    // element has.
    char name[9] = {};
    std::memcpy(name, data, std::min<uint32_t>(size, 8));
    if (!IsSliderCandidateName(name, typeCode)) continue;
    *list += name;
    *list += ',';
  }
  // The work list is only a channel from the kernel to this loop and is removed even when reading
  // an element failed.
  McsDeleteItem(kWorkFolder, kNameList);
  return result;
}

// list goes in as many names and comes out as one. With add, list "a,b," and taken "a," give list
// "b" and taken "a,b,". Without add, taken is a single name with no comma, only compared and never
// changed. When nothing is found, list is left as the last name looked at.
bool NextNewListName(std::string& list, std::string& taken, bool add) {
  const uint16_t type = GraphTypeFromSetup();
  std::string last;
  for (const std::string& name : SplitNames(list)) {
    last = name;
    if (!IsSliderCandidateName(name.c_str(), type)) continue;
    if (add) {
      // Whole names are compared rather than searching the text, since "a" would also be found
      // inside "ba,".
      const std::vector<std::string> known = SplitNames(taken);
      if (std::find(known.begin(), known.end(), name) != known.end()) continue;
      taken += name;
      taken += ',';
      list = name;
      return true;
    }
    if (taken == name) {
      list = name;
      return true;
    }
  }
  list = last;
  return false;
}

uint16_t SliderColourOf(uint16_t functionColour) {
  switch (functionColour) {
    case 0x633F: return 0xB59F;
    case 0xF986: return 0xFCB2;
    case 0x0660: return 0x7F2F;
    case 0xF99B: return 0xFCDD;
    case 0x0000: return 0xAD55;
    case 0x07FF: return 0x7F3C;
    case 0xFFE0: return 0xEF4F;
    default: return 0xB59F;
  }
}

int32_t FindNextSliderVariable(uint16_t ownerKind, std::string* name, std::string& taken, uint16_t* colour,
                               int16_t sheet, int32_t& index, bool check) {
  const int32_t count = ownerKind == kSliderOwnerConics ? 1 : kFunctionsPerSheet;
  // index is not moved past a function that gave a name, because it may hold more. For a function
  // with a and b, the first call returns a, the next scans the same function again and returns b
  // since a is taken, and the third goes on to the next function.
  for (; index < count; ++index) {
    std::string texts[2];
    GraphFunctionInfo info;
    // Function numbers start at 1 and run on across sheets: index 4 on sheet 1 is function 4 + 20
    // + 1 = 25.
    if (GetSliderSourceFunction(ownerKind, index + kFunctionsPerSheet * sheet + 1, texts, &info) != 0 ||
        info.selected == 0)
      continue;
    const int parts = info.typeCode == kTypeParametric ? 2 : 1;
    for (int p = 0; p < parts; ++p) {
      std::string list;
      if (const int32_t code = CollectExpressionVariables(texts[p].c_str(), &list, info.typeCode)) return code;
      if (list.empty()) continue;
      // The checking walk never stops at a match: it goes through the remaining functions, changes
      // nothing but colour, and ends with 1 or an error code. name may therefore be null here.
      if (check) {
        if (NextNewListName(list, taken, false)) *colour = kSliderColourShared;
        continue;
      }
      if (!NextNewListName(list, taken, true)) continue;
      *name = list;
      *colour = SliderColourOf(info.colour);
      // A variable that also occurs in a later function belongs to no single one, so the probe
      // replaces its colour with the shared one. The probe works on copies of the name and
      // position, leaving the caller's walk where it was, and its result code is ignored. Conics
      // has just one function and needs no probe.
      if (ownerKind != kSliderOwnerConics) {
        std::string probe = *name;
        int32_t later = index + 1;
        FindNextSliderVariable(ownerKind, nullptr, probe, colour, sheet, later, true);
      }
      return 0;
    }
  }
  return 1;
}

int8_t GetGraphSheetNumber() {
  if (PicturePlotPresent()) return 0;
  uint8_t first = 0;
  // A setting that cannot be read counts as sheet 0. The byte is returned signed, so 0xFF becomes
  // -1, which CollectSliderCandidates refuses.
  if (McsReadListElement("system", "Graph2D", 1, 0, nullptr, &first) != 0) return 0;
  return static_cast<int8_t>(first);
}

int32_t CollectSliderCandidates(uint16_t ownerKind, std::string* list) {
  list->clear();
  const int8_t sheet = GetGraphSheetNumber();
  if (sheet < 0) return -1;
  const int32_t count = ownerKind == kSliderOwnerConics ? 1 : kFunctionsPerSheet;
  for (int32_t i = 0; i < count; ++i) {
    std::string texts[2];
    GraphFunctionInfo info;
    if (GetSliderSourceFunction(ownerKind, i + kFunctionsPerSheet * sheet + 1, texts, &info) != 0 || info.selected == 0)
      continue;
    for (int p = 0; p < (info.typeCode == kTypeParametric ? 2 : 1); ++p) {
      std::string names;
      if (const int32_t code = CollectExpressionVariables(texts[p].c_str(), &names, info.typeCode)) return code;
      *list += names;
    }
  }
  return 0;
}

std::vector<std::string> BuildSortedNameArray(const std::string& list) {
  std::vector<std::string> names;
  for (const std::string& name : SplitNames(list)) {
    if (name.size() > 8 || name.empty()) continue;
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // Bytes are compared unsigned; where char is signed, a two-byte character starting with 0xED
    // would otherwise sort before the plain letters.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<uint8_t>(x) < static_cast<uint8_t>(y);
    });
  });
  return names;
}

std::string ConicsSliderExpression(const char* folder) {
  std::string texts[2];
  GraphFunctionInfo info;
  if (GetSliderSourceFunction(kSliderOwnerConics, 1, texts, &info) != 0) return std::string();
  std::string expression = "approx(" + texts[0];
  std::string taken, name;
  int32_t index = 0;
  uint16_t colour = 0;
  // index and taken carry the walk from round to round. With a = 2 and b = 3 the text gains
  // "|a=2|b=3" before the closing bracket.
  for (int round = 0; round < kConicsSubstitutionRounds; ++round) {
    const int32_t code = FindNextSliderVariable(kSliderOwnerConics, &name, taken, &colour, 0, index, false);
    if (code == 1) break;
    if (code != 0) return std::string();
    OBCD value{};
    // A variable without a number is passed over but uses up a round; it is already in taken, so
    // the walk does not return to it.
    if (McsReadNumberVariable(folder, name.c_str(), &value) != 0) continue;
    char digits[64] = {};
    ObcdToTextFull(&value, digits);
    expression += "|" + name + "=" + digits;
  }
  return expression + ")";
}
