#pragma once
// The texts dlx_calc reads from its command line and batch lines: ratios in per cent and
// inline compositions such as "C=0.02,Cr=18.2,N=600".

#include <optional>
#include <string>
#include <string_view>

#include "core/materials/composition.h"

namespace dlx {

// A ratio in per cent as the main form reads it: a number text (empty reads as 0), divided
// by 100, refused below 0 or above 1. The fraction is held as a Real48, like the form's.
std::optional<double> ParsePercent(std::string_view text);

// A member argument from a UTF-8 command line or file in the code page 437 bytes the
// databases hold, as the interactive program's keyboard delivers typed characters. Text
// that is no UTF-8, or holds a character code page 437 lacks, stays byte for byte.
std::string ArgumentToCp437(std::string_view argument);

// An argument that contains "=" is an inline composition, any other a material name.
bool IsInlineComposition(std::string_view argument);

struct CompositionParse {
  std::optional<Composition> composition;
  std::string error;  // names the part of the text that is wrong
};
// Elements not named are 0; N is in ppm. Each element at most once; Spare is not entered.
CompositionParse ParseInlineComposition(std::string_view text);

}  // namespace dlx
