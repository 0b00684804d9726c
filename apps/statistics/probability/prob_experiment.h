// Folder apps/statistics/probability: the Probability application. This
// file: the simulation core of an experiment — one die, two dice added or
// multiplied, or a container of six colours A to F drawn with or without
// replacement — run with the statistics engine's random generator into the
// frequency table (a two-row matrix: outcomes, counts) and the sample (the
// first 100 outcomes), both as the kernel's linear text. The Probability
// window's RunExperiment calls it with its ball counts and display mode.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

enum : uint8_t {
  kProbOneDie = 0,
  kProbDiceAdded = 1,
  kProbDiceMultiplied = 2,
  kProbWithReplacement = 3,
  kProbWithoutReplacement = 4,
};

constexpr int32_t kProbMaxTrials = 1000;
constexpr int32_t kProbMaxFaces = 20;
constexpr uint32_t kProbSampleSize = 100;

struct ProbExperiment {
  uint8_t kind = kProbOneDie;
  // The trials and faces texts as typed (containers carry "6").
  std::string trials;
  std::string faces;
  // The ball counts of the colours A to F.
  int32_t balls[6] = {};
};

struct ProbExperimentResult {
  // 0; 43 a text that is no plain integer; 16 trials outside 1 to 1000,
  // faces outside 1 to 20, a negative ball count, no ball (with
  // replacement), fewer balls than trials (without replacement) or a
  // generator value outside [0, 1); 1 Break; a generator or arithmetic code.
  uint32_t error = 0;
  // The linear texts of the table and of the sample (empty on an error).
  std::string table;
  std::string sample;
};

// The generator the draws use: the next u in [0, 1), 0 or its error code.
using ProbRandomSource = uint16_t (*)(OBCD* u);
// Installs a source (tests script the values); null goes back to the
// statistics engine's StatRandom.
void SetProbRandomSource(ProbRandomSource source);

// An integer from 1 to n: the integer part of n × u + 1 in decimal
// arithmetic; 0 with *error set when the generator or the arithmetic fails
// (16 for u outside [0, 1)).
int32_t ProbRandomInteger(int32_t n, uint32_t* error);

// Runs the experiment in the busy state, polling Break before the run and
// once per trial.
ProbExperimentResult RunProbabilityExperiment(const ProbExperiment& experiment);
