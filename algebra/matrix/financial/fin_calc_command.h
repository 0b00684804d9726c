// The algebra commands of the financial engine: finCalc (opcode 239), which
// reaches every calculation of the engine by a kind and a variable given by
// number or name, and getFinVal (opcode 240), which reads and sets a byte
// of the financial format settings. The evaluator calls them with the
// command node, which they consume.
#pragma once

struct CasNode;

CasNode* CasEvalFinCalc(CasNode* node);
CasNode* CasEvalGetFinVal(CasNode* node);
