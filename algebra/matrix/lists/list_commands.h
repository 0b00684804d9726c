// Folder algebra/matrix/lists: the list commands and their shared argument
// rules, conjg, sortA, sortD, max and min, the list statistics (mean,
// median, mode, percentile, quartiles), and FFT and IFFT. Like every kernel
// folder it may call any other folder of the kernel (its libraries call each
// other both ways) and the number, storage and platform layers; it reaches
// the layers above the kernel only through hooks.
//
// The list commands: conjg, subList, cuml, seq, percent, the list of differences, sum and
// prod (with frequencies), rotate, shift, polyEval and the empty-list
// command. Each handler consumes its command node and answers the result,
// an error word, or the Undefined node where that is the value.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasConjgCommand(CasNode* node);      // conjg (106)
CasNode* CasCumlCommand(CasNode* node);       // cuml (107)
CasNode* CasListSumCommand(CasNode* node);    // sum (108)
CasNode* CasListProdCommand(CasNode* node);   // prod (109)
CasNode* CasDeltaListCommand(CasNode* node);  // list of differences (110)
CasNode* CasEmptyListCommand(CasNode* node);  // 138
CasNode* CasRotateCommand(CasNode* node);     // rotate (144)
CasNode* CasShiftCommand(CasNode* node);      // shift (145)
CasNode* CasPolyEvalCommand(CasNode* node);   // polyEval (146)
CasNode* CasSubListCommand(CasNode* node);    // subList (164)
CasNode* CasSeqCommand(CasNode* node);        // seq (113)
CasNode* CasPercentCommand(CasNode* node);    // percent (103)

// The node with its last argument removed and freed.
CasNode* CasDropLastArg(CasNode* node);
