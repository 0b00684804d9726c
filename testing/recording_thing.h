// Kit objects that record the messages they handle, for tests. Answers for
// chosen message types can be set; everything else goes to the base class.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "guikit/core/peg_thing.h"
#include "guikit/core/peg_window.h"

namespace qvtest {

template <typename Base>
class Recording : public Base {
 public:
  using Base::Base;

  int32_t HandleMessage(const PegMessage& message) override {
    log.push_back(message);
    auto it = answers.find(message.type);
    if (it != answers.end()) return it->second;
    return Base::HandleMessage(message);
  }

  int Count(uint16_t type) const {
    int n = 0;
    for (const PegMessage& m : log) n += m.type == type ? 1 : 0;
    return n;
  }
  std::vector<uint16_t> Types() const {
    std::vector<uint16_t> types;
    for (const PegMessage& m : log) types.push_back(m.type);
    return types;
  }

  std::vector<PegMessage> log;
  std::map<uint16_t, int32_t> answers;
};

using RecordingThing = Recording<PegThing>;
using RecordingWindow = Recording<PegWindow>;

// A thing with a rectangle and an id that accepts focus and is selectable.
inline RecordingThing* MakeThing(int l, int t, int r, int b, uint16_t id = 0) {
  return new RecordingThing(PegRect::Make(l, t, r, b), id, 0);
}

inline RecordingWindow* MakeWindow(int l, int t, int r, int b, uint16_t style = 2, uint16_t colour = 0xFFFF) {
  RecordingWindow* w = new RecordingWindow(PegRect::Make(l, t, r, b), style);
  w->colors[0] = colour;
  return w;
}

}  // namespace qvtest
