// A stored formula read from any bytes and shown as the calculator shows
// it: its linear text written, and the tree laid out and drawn in a math
// editor on the screen (wrapped to a narrow width, then a wide one), as
// Main's history, the Probability window and the clipboard show theirs.
// The reader refuses what the drawing cannot take; nothing shown may crash
// or run away.
#include <string>

#include "fuzz/fuzz_entries.h"
#include "matheditor/math_window.h"
#include "mathobjects/interchange/math_object_store.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"
#include "testing/memory_file_system.h"

namespace {

qvtest::KitRun& ShownKit() {
  static qvtest::KitRun* kit = [] {
    InstallMathObjectServices();
    McsInitArena();
    return new qvtest::KitRun;
  }();
  return *kit;
}

}  // namespace

int FuzzShownFormula(const uint8_t* data, size_t size) {
  qvtest::KitRun& kit = ShownKit();
  qvtesting::MemoryReadFile reader(std::string(reinterpret_cast<const char*>(data), size));
  LMORef tree = ReadMathObject(reader);
  if (!reader.IsOk() || !tree.IsSet()) return 0;
  QVString text;
  tree->GetLinearText(text);
  for (int16_t right : {int16_t{90}, int16_t{319}}) {
    auto* window = new MathWindowQV(PegRect::Make(0, 0, right, 40), 1, 1, 0, 0, 30720, 30720, 0);
    kit.manager().AddChild(window, false);
    window->SetMathObject(LMORef(tree->Clone()));
    kit.DrawAll();
    kit.manager().RemoveChild(window);
    delete window;
  }
  return 0;
}
