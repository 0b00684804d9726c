/*
 * Holds the answers to the conflict questions in one static record, so nested operations share
 * what was already answered. The scope class raises and lowers its depth.
 */
#include "exchange/clients/qwx_client.h"

namespace {

struct Responses {
  int depth = 0;
  uint32_t answers[QWXUserResponses::kAnswerSlots] = {};
};

Responses& Kept() {
  static Responses responses;
  return responses;
}

}  // namespace

void QWXUserResponses::EnterResponseScope() { ++Kept().depth; }

void QWXUserResponses::LeaveResponseScope() {
  Responses& kept = Kept();
  // The depth is tested before it is lowered, so an unmatched leave changes nothing. Going from 2
  // to 1 keeps the answers for the outer scope.
  if (kept.depth > 0 && --kept.depth == 0)
    for (uint32_t& answer : kept.answers) answer = 0;
}

int QWXUserResponses::ResponseScopeDepth() { return Kept().depth; }

uint32_t QWXUserResponses::Answer(int slot) {
  return slot >= 0 && slot < kAnswerSlots ? Kept().answers[slot] : 0;
}

void QWXUserResponses::SetAnswer(int slot, uint32_t answer) {
  if (slot >= 0 && slot < kAnswerSlots) Kept().answers[slot] = answer;
}

QWXUserResponseScope::QWXUserResponseScope(bool preset) {
  QWXUserResponses::EnterResponseScope();
  // Presets go into the shared words, so a preset scope opened inside another replaces the answers
  // already there.
  if (!preset) return;
  QWXUserResponses::SetAnswer(QWXUserResponses::kExisting, QWXUserResponses::kOverwriteAll);
  QWXUserResponses::SetAnswer(QWXUserResponses::kLocked, QWXUserResponses::kSkipAll);
  QWXUserResponses::SetAnswer(QWXUserResponses::kInUse, QWXUserResponses::kOverwriteAll);
  QWXUserResponses::SetAnswer(QWXUserResponses::kUsed, QWXUserResponses::kOverwriteAll);
  QWXUserResponses::SetAnswer(QWXUserResponses::kReserved, QWXUserResponses::kSkipAll);
}
