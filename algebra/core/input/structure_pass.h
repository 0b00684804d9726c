// The structure pass of program text: control words (If, For, While, Do,
// Switch and their partners, Break, Skip, Goto, Lbl) become jump tokens whose
// 4-byte addresses are filled in once the whole program is stored, so the
// Program interpreter never searches for the end of a block at run time.
//
// Labels are 9-byte names: generated ones are a prefix ("_EF", "_IE", "_FL",
// "_FE", "_WL", "_WE", "_DL", "_DE", "_C", "_CE", "_SE") and the block number;
// user labels are the names written after Lbl and Goto.
#pragma once

#include <cstdint>

#include "algebra/core/input/token_record.h"

inline constexpr uint32_t kStructStackLimit = 300;
inline constexpr uint32_t kLabelNameBytes = 9;

struct StructBlock {
  uint16_t kind = 0;      // the control word that opened or last continued the block
  uint16_t number = 0;
  uint16_t ifNumber = 0;
};

struct LabelEntry {
  char name[kLabelNameBytes];
  uint8_t spare[3];
  uint32_t position;
};

struct StructureState {
  StructBlock block;
  StructBlock blockStack[kStructStackLimit];
  uint32_t blockDepth;
  LabelEntry references[kStructStackLimit];
  uint32_t referenceCount;
  LabelEntry definitions[kStructStackLimit];
  uint32_t definitionCount;
  char breakName[kLabelNameBytes];
  char skipName[kLabelNameBytes];
  char breakStack[kStructStackLimit][kLabelNameBytes];
  char skipStack[kStructStackLimit][kLabelNameBytes];
  uint32_t nameDepth;
  uint16_t counter;
  uint8_t inSwitch;
  uint32_t referenceBase;   // item offset of the statement's output
  uint32_t definitionBase;  // jump-target value of the statement's output start
};

void StructInit(StructureState* st);
int32_t StructPush(StructureState* st);
int32_t StructPop(StructureState* st);
int32_t LoopNamesPush(StructureState* st);
int32_t LoopNamesPop(StructureState* st);
// name = prefix followed by the decimal number (nothing for 0).
void AppendLabelNumber(char name[kLabelNameBytes], const char* prefix, uint16_t number);
// Records a definition (the label stands for definitionBase + offset) or a
// reference (its 4-byte address is at referenceBase + offset). 0 or 7.
int32_t AddLabelEntry(StructureState* st, bool definition, const char* name, uint32_t offset);
void SortLabels(StructureState* st);
// Writes every reference's address into the stored item: 0, 5 or 4.
int32_t ResolveLabelRefs(const StructureState* st, const char* folder, const char* name);
// True while a block is open or a stack holds entries.
bool StructIsOpen(const StructureState* st);

// One control word of a statement; loopVariable is the For loop variable
// (the text between the store arrow and To). 0, 2, 7 or 110.
int32_t StructControlWord(StructureState* st, uint16_t word, TokenOutput* out, const char* loopVariable,
                          uint32_t loopVariableLength);
// The header statement of a pending control word ends (or reaches To/Step).
int32_t StructStatementEnd(StructureState* st, uint16_t pending, TokenOutput* out);
// The label token after Goto or Lbl; blanks after it are added to its length.
int32_t StructGotoLbl(StructureState* st, uint16_t pending, TokenRecord* label, TokenOutput* out);
