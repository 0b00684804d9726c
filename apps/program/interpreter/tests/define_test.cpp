// Function definitions: the item Define writes, redefinition, the checks of
// the name, the parameters and the body, a failed definition that leaves
// the old item, graph-function names and the typed input of the Input
// dialogs (values, strings and function bodies).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/entry_text.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "apps/program/interpreter/prog_define.h"
#include "apps/program/interpreter/commands/prog_input_store.h"
#include "apps/program/interpreter/tests/interpreter_fixture.h"
#include "apps/program/items/program_items.h"
#include "storage/memory/main_memory.h"

namespace {

using progtest::InterpreterTest;
using Definitions = InterpreterTest;

int16_t DefineLine(const std::string& text, std::string* out) { return CasRunEntryToText(text.c_str(), out); }

std::vector<uint8_t> Item(const char* name, uint8_t* type) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem("main", name, type, nullptr, &data, &size) != 0) return {};
  return std::vector<uint8_t>(data, data + size);
}

TEST_F(Definitions, DefineWritesAFunctionItem) {
  std::string out;
  ASSERT_EQ(DefineLine("Define h(x,y)=x*y", &out), 0);
  uint8_t type = 0;
  const std::vector<uint8_t> item = Item("h", &type);
  ASSERT_GE(item.size(), 24u);
  EXPECT_EQ(type, 'H');
  EXPECT_EQ(item.size() % 4, 0u);
  uint32_t header[3];
  std::memcpy(header, item.data(), 12);
  EXPECT_EQ(header[0], 0u);
  EXPECT_EQ(header[2], 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(item.data() + 20)), "x,y");
  EXPECT_EQ(header[1], 3u + std::strlen(reinterpret_cast<const char*>(item.data() + 24)) + 2);
  ASSERT_EQ(DefineLine("h(2,3)", &out), 0);
  EXPECT_EQ(out, "6");
  // Redefining replaces it.
  ASSERT_EQ(DefineLine("Define h(x,y)=x+y", &out), 0);
  ASSERT_EQ(DefineLine("h(2,3)", &out), 0);
  EXPECT_EQ(out, "5");
}

TEST_F(Definitions, RefusedDefinitions) {
  std::string params = "a1";
  for (int i = 2; i <= 99; ++i) params += ",a" + std::to_string(i);
  const struct {
    std::string text;
    int16_t code;
  } cases[] = {
      {"Define g(x)=g(x)+1", 75},         // refers to itself
      {"Define g(" + params + ")=1", 45},  // 99 parameters
      {"Define y3(t)=t", 8},              // y3 takes x
      {"Define g(x) x", 2},               // no "="
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out;
    EXPECT_EQ(DefineLine(c.text, &out), c.code);
    uint8_t type = 0;
    EXPECT_TRUE(Item("g", &type).empty());
  }
  std::string out;
  EXPECT_EQ(DefineLine("Define y3(x)=x^2", &out), 0);
}

TEST_F(Definitions, AFailedDefinitionKeepsWhatWasThere) {
  std::string out;
  ASSERT_EQ(DefineLine("5\xee\x0fk", &out), 0);
  EXPECT_EQ(DefineLine("Define k(x)=k(x)", &out), 75);
  EXPECT_EQ(Var("k"), "5");
  ASSERT_EQ(DefineLine("Define f(x)=2*x", &out), 0);
  EXPECT_EQ(DefineLine("Define f(x)=f(x)*2", &out), 75);
  ASSERT_EQ(DefineLine("f(4)", &out), 0);
  EXPECT_EQ(out, "8");
  // A successful Define replaces an item of another kind.
  ASSERT_EQ(DefineLine("Define k(x)=x+1", &out), 0);
  uint8_t type = 0;
  Item("k", &type);
  EXPECT_EQ(type, 'H');
}

TEST_F(Definitions, ParameterLists) {
  std::string list;
  EXPECT_EQ(prog::NormaliseParameterList("x, y ,z", 7, &list), 0);
  EXPECT_EQ(list, "x,y,z");
  EXPECT_EQ(prog::NormaliseParameterList("x,", 2, &list), 38);
  const char keyword[] = "\xe4\x01";  // a keyword token as a parameter
  EXPECT_EQ(prog::NormaliseParameterList(keyword, 2, &list), 35);
  // Two one-byte letters are a name, not a token's two bytes.
  EXPECT_EQ(prog::NormaliseParameterList("ab", 2, &list), 0);
  EXPECT_EQ(list, "ab");
}

TEST_F(Definitions, TypedInput) {
  prog::VarRef a{};
  std::strcpy(a.name, "a");
  using prog::StoreInputText;
  EXPECT_EQ(StoreInputText("", &a, 1).action, prog::kInputStayOpen);
  const prog::ProgInputOutcome stored = StoreInputText("2+3", &a, 1);
  EXPECT_EQ(stored.action, prog::kInputEnd);
  EXPECT_EQ(stored.code, 0);
  EXPECT_EQ(Var("a"), "5");
  // A complex value for a numeric system variable is refused and asked again.
  CasSetComplexMode(2);
  const prog::ProgInputOutcome complex = StoreInputText("1+2\xee\x01", &a, 3);
  EXPECT_EQ(complex.action, prog::kInputShowError);
  EXPECT_EQ(complex.code, 32);
  EXPECT_EQ(StoreInputText("1+2\xee\x01", &a, 1).code, 0);
  CasSetComplexMode(1);
  EXPECT_EQ(StoreInputText("x^2", &a, 1).code, 0);
  EXPECT_EQ(Var("a"), "x^2");
  EXPECT_EQ(StoreInputText("3**", &a, 1).action, prog::kInputShowError);
  // A string, the empty one too.
  EXPECT_EQ(StoreInputText("", &a, 2).code, 0);
  EXPECT_EQ(Var("a"), "\"\"");
  EXPECT_EQ(StoreInputText("hi", &a, 2).code, 0);
  EXPECT_EQ(Var("a"), "\"hi\"");
  // A function body.
  prog::ProgFunctionRecord f{};
  std::strcpy(f.folder, "main");
  std::strcpy(f.name, "f");
  std::strcpy(f.params, "x");
  f.paramLength = 1;
  EXPECT_EQ(prog::StoreInputFunction("", &f).action, prog::kInputStayOpen);
  EXPECT_EQ(prog::StoreInputFunction("x+", &f).action, prog::kInputShowError);
  EXPECT_EQ(prog::StoreInputFunction("x^3", &f).code, 0);
  std::string out;
  ASSERT_EQ(DefineLine("f(2)", &out), 0);
  EXPECT_EQ(out, "8");
}

}  // namespace
