// The statistics graph window's part of the graph window dump: one line per
// prepared statistics graph record the window holds.
#include <string>

#include "plot/graphwindow/variants/graph_window_variants.h"

namespace {

// A calculator text with its bytes outside printable ASCII as \xHH.
std::string Escaped(const char* text) {
  std::string out;
  for (const char* p = text != nullptr ? text : ""; *p != 0; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

void DumpStatGraphRecords(const GraphWindow& window, std::FILE* out) {
  const auto* stat = dynamic_cast<const StatGraphWindow*>(&window);
  StatGraphSetting* const* records = stat != nullptr ? stat->StatRecords() : nullptr;
  if (records == nullptr) return;
  for (int32_t k = 0; k < kStatGraphRecordCount; ++k) {
    const StatGraphSetting* r = records[k];
    if (r == nullptr || r->on == 0) continue;
    std::fprintf(out, "statgraph %d type=%u on=%u mark=%u colour=%04X points=%d label=%s\n", k, r->graphType, r->on,
                 r->mark, r->colour, r->GetPointCount(), Escaped(r->label).c_str());
  }
}
