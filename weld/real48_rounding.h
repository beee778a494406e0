#pragma once
// Real48::FromDouble without its library calls, for the ten values of every weld metal: the
// same rounding (to nearest, ties to even) straight on the bits of the double. Values
// outside the format's range go through Real48::FromDouble and its overflow error.

#include "materials/real48.h"

namespace dlx {

Real48 RoundToReal48(double value);

}  // namespace dlx
