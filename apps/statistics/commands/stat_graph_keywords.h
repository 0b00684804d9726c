// The keywords of the StatGraph command: the graph types (Scatter to
// LogisticR) with the row kind that decides which arguments follow the
// x list, and the marks (Square, Cross, Ldot, Dot).
#pragma once

#include <cstdint>

// Row kinds: 1 XList, YList, Freq, Mark (Scatter, xyLine); 2 XList, YList,
// Freq (LinearR to PowerR); 3 XList, YList (SinR, LogisticR); 4 XList, Freq
// (Histogram, MedBox, ModBox, NDist, Broken); 5 XList, Mark (NPPlot).
struct StatGraphKeyword {
  uint16_t token;
  uint8_t value;  // graph type or mark
  uint8_t kind;   // row kind of a type; 0 for a mark
};

inline constexpr int kStatGraphTypeCount = 19;
inline constexpr int kStatGraphMarkCount = 4;
extern const StatGraphKeyword kStatGraphTypes[kStatGraphTypeCount];
extern const StatGraphKeyword kStatGraphMarks[kStatGraphMarkCount];
