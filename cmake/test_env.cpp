// Every test binary finds the source and build trees in its environment, whether CTest or a
// person starts it.
#include <cstdlib>

namespace {
const bool kTreesInEnvironment = [] {
  ::setenv("DLX_SOURCE_DIR", DLX_SOURCE_DIR, 0);
  ::setenv("DLX_BINARY_DIR", DLX_BINARY_DIR, 0);
  return true;
}();
}  // namespace
