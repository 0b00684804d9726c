// FFT and IFFT: the discrete Fourier transform and its inverse of a list of
// 2^k numbers in twelve-byte decimals, by radix-2 decimation in frequency,
// with the three scaling conventions of the setting "FFT Scaling Constant:"
// (setup byte 36) or of the optional second argument.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/node.h"
#include "numbers/engine/bcd_records.h"

CasNode* CasFFTCommand(CasNode* node);   // FFT (224)
CasNode* CasIFFTCommand(CasNode* node);  // IFFT (225)

// The handler of both: inverse 0 for FFT, 1 for IFFT. Consumes node.
CasNode* CasEvalFFT(CasNode* node, uint32_t inverse);

// The setup byte of the FFT scaling constant.
inline constexpr uint32_t kSetupFftScaling = 36;

// A complex pair of decimals.
struct CasComplexPair {
  OBCD re;
  OBCD im;
};

// The transform of n = 2^k pairs in place (natural order in and out),
// scaled by s (0, 1 or 2, the table of the command). Decimal operations
// that fail raise 15; the loops poll Break.
void CasFFTTransform(std::vector<CasComplexPair>& data, uint32_t inverse, uint32_t s);
