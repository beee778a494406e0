#pragma once
// Moved to materials/number_text.h; this name stays only until nothing includes it.
#include "materials/number_text.h"
