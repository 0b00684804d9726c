#include "testing/modal_answer_pump.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"

namespace qvtest {

void ModalAnswerPump::PumpOne() {
  if (++pumps > 200) {
    PegGetMessageQueue()->Push(PegMessage(kMsgEndRun, PegGetPresentationManager()));
    return;
  }
  if (answers.empty()) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  for (PegThing* c = manager->first_child; c != nullptr; c = c->next) {
    auto* window = dynamic_cast<PegWindow*>(c);
    if (window == nullptr || !window->IsModal()) continue;
    seen.push_back(window);
    const uint16_t id = answers.front();
    answers.erase(answers.begin());
    PegMessage click(PegSignalType(id, kSignalClicked), window, window);
    click.iData = id;
    PegGetMessageQueue()->Push(click);
    return;
  }
}

}  // namespace qvtest
