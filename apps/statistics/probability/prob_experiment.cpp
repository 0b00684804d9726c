/*
 * Checks the typed texts, draws the trials one by one and turns the counts and the first outcomes
 * into two linear texts. RunProbabilityExperiment gets its random numbers through
 * ProbRandomInteger, which asks the installed source or else StatRandom, and sends both finished
 * texts through Printed. An error at any point ends the run with its code and leaves both texts
 * empty.
 */
#include "apps/statistics/probability/prob_experiment.h"

#include <vector>

#include "mathobjects/interchange/result_math_objects.h"
#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "platform/break_poll.h"
#include "statistics/app/parse_integer.h"
#include "statistics/numeric/random_numbers.h"
#include "storage/objects/qv_string.h"
#include "system/busy_state.h"

namespace {

constexpr uint32_t kDomain = 16;
constexpr uint32_t kBreak = 1;
constexpr const char* kColourNames[6] = {"A", "B", "C", "D", "E", "F"};

ProbRandomSource g_source = nullptr;

// The kernel's printed form of a linear text (the text itself when it does
// not parse).
std::string Printed(const std::string& text) {
  QVString printed(text.c_str());
  NormalizeLinearText(printed);
  return printed.Text();
}

// One outcome of the sample: a number, a pair of dice or a colour.
struct Outcome {
  int32_t first = 0;
  int32_t second = 0;
  int colour = -1;
};

// A dice outcome keeps both faces, not their sum or product, so a sample of two throws reads
// "{{3,5},{1,2}}".
std::string OutcomeText(uint8_t kind, const Outcome& o) {
  if (o.colour >= 0) return kColourNames[o.colour];
  if (kind == kProbDiceAdded || kind == kProbDiceMultiplied)
    return "{" + std::to_string(o.first) + "," + std::to_string(o.second) + "}";
  return std::to_string(o.first);
}

}  // namespace

void SetProbRandomSource(ProbRandomSource source) { g_source = source; }

// With n = 6, u = 0.5 gives 3 + 1 = 4, u = 0 gives 1, and u = 0.999 gives 6.994, cut to 6. The
// range test on u is what keeps the result from leaving 1 to n.
int32_t ProbRandomInteger(int32_t n, uint32_t* error) {
  OBCD u;
  const uint16_t code = g_source != nullptr ? g_source(&u) : StatRandom(&u);
  if (code != 0) {
    *error = code;
    return 0;
  }
  OBCD zero, one;
  BcdSetZero(&zero);
  BcdFromDigit(1, &one);
  OBCD low = u;
  OBCD high = u;
  // u below 0 or not below 1 would draw outside 1 to n.
  if (BcdCompare(&low, &zero) == 2 || BcdCompare(&high, &one) != 2) {
    *error = kDomain;
    return 0;
  }
  OBCD value;
  BcdFromInt32(n, &value);
  const uint16_t product = BcdMultiply(&value, &u);
  const uint16_t sum = BcdAdd(&value, &one);
  int32_t r = 0;
  if (product != 0 || sum != 0 || BcdIntPart(&value) != 0 || BcdToInt32(&value, &r) != 0) {
    *error = product != 0 ? product : sum != 0 ? sum : kDomain;
    return 0;
  }
  return r;
}

ProbExperimentResult RunProbabilityExperiment(const ProbExperiment& e) {
  ProbExperimentResult result;
  uint32_t parse = 0;
  const int32_t trials = ParseInteger(e.trials.c_str(), &parse);
  // The comma form sets the code and returns the result in one statement; the texts are still
  // empty here.
  if (parse != 0) return result.error = parse, result;
  if (trials < 1 || trials > kProbMaxTrials) return result.error = kDomain, result;
  const int32_t faces = ParseInteger(e.faces.c_str(), &parse);
  if (parse != 0) return result.error = parse, result;
  if (faces < 1 || faces > kProbMaxFaces) return result.error = kDomain, result;
  const bool container = e.kind == kProbWithReplacement || e.kind == kProbWithoutReplacement;
  int64_t range = faces;
  int32_t balls[6] = {};
  if (container) {
    range = 0;
    for (int c = 0; c < 6; ++c) {
      if (e.balls[c] < 0) return result.error = kDomain, result;
      balls[c] = e.balls[c];
      range += balls[c];
    }
    // The sum is held in 64 bits because six large counts can pass the 32-bit range; after this
    // test it can be cast for the draw. Having at least as many balls as trials keeps n at 1 or
    // more for each draw without replacement.
    if (range < 1 || (e.kind == kProbWithoutReplacement && range < trials) || range > 0x7FFFFFFF)
      return result.error = kDomain, result;
  }
  // The table's first row and the column of an outcome.
  std::vector<std::string> heads;
  if (container) {
    for (const char* name : kColourNames) heads.push_back(name);
  } else {
    const int32_t first = e.kind == kProbDiceAdded ? 2 : 1;
    // The columns cover the whole span, so a product that cannot occur still gets one with count
    // 0: two dice of 6 faces give 1 to 36, 7 included.
    const int32_t last = e.kind == kProbDiceAdded ? 2 * faces : e.kind == kProbDiceMultiplied ? faces * faces : faces;
    for (int32_t v = first; v <= last; ++v) heads.push_back(std::to_string(v));
  }
  std::vector<int32_t> counts(heads.size(), 0);
  std::vector<Outcome> sample;

  shell::BusyBegin();
  uint32_t error = platform::PollCalculationBreak() != 0 ? kBreak : 0;
  int64_t n = range;
  for (int32_t t = 0; t < trials && error == 0; ++t) {
    if (platform::PollCalculationBreak() != 0) {
      error = kBreak;
      break;
    }
    Outcome o;
    // A range of 1 leaves nothing to draw, so the generator is not called here; the second die is
    // drawn in any case.
    int32_t r = n == 1 ? 1 : ProbRandomInteger(static_cast<int32_t>(n), &error);
    if (error != 0) break;
    o.first = r;
    if (e.kind == kProbDiceAdded || e.kind == kProbDiceMultiplied) {
      o.second = ProbRandomInteger(faces, &error);
      if (error != 0) break;
      r = e.kind == kProbDiceAdded ? r + o.second : r * o.second;
    }
    if (e.kind == kProbWithoutReplacement) --n;
    if (container) {
      // The colour whose share of the current counts holds r.
      int colour = 0;
      // With A 2, B 0 and C 3, r = 2 stops at A, while r = 3 passes A, marks B for a moment and
      // ends at C, whose share is 3 to 5.
      int64_t below = 0;
      for (int c = 0; c < 6; ++c) {
        if (r > below) colour = c;
        below += balls[c];
        if (r <= below) break;
      }
      o.colour = colour;
      ++counts[static_cast<size_t>(colour)];
      if (e.kind == kProbWithoutReplacement) --balls[colour];
    } else {
      ++counts[static_cast<size_t>(e.kind == kProbDiceAdded ? r - 2 : r - 1)];
    }
    if (static_cast<uint32_t>(t) < kProbSampleSize) sample.push_back(o);
  }
  // Each way out of the loop, Break and errors included, passes here, so the busy state does not
  // outlast the run.
  shell::IdleNotify();
  if (error != 0) return result.error = error, result;

  std::string top, bottom;
  // The test uses e.balls, not the local copy, because drawing without replacement can bring a
  // colour in the copy down to 0 and its column would be lost.
  for (size_t k = 0; k < heads.size(); ++k) {
    // Colours without balls (before any drawing) are left out.
    if (container && e.balls[k] == 0) continue;
    top += (top.empty() ? "" : ",") + heads[k];
    bottom += (bottom.empty() ? "" : ",") + std::to_string(counts[k]);
  }
  std::string list;
  for (const Outcome& o : sample) list += (list.empty() ? "" : ",") + OutcomeText(e.kind, o);
  result.table = Printed("[[" + top + "][" + bottom + "]]");
  result.sample = Printed("{" + list + "}");
  return result;
}
