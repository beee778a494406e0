#pragma once
// Where the files that come with Dilumix lie (language files, exchange files, the default
// DILUMIX.DFT): share/dilumix beside the running program's own folder, so that an install at
// any prefix or DESTDIR and the build tree (whose programs all lie one folder below its top,
// beside its share/dilumix, and its helper programs in libexec/dilumix as installed) both work
// without a path fixed at build time.

#include <string>

namespace dlx {

// The folder, or empty when the running program has none beside it.
std::string ShippedDataFolder();

}  // namespace dlx
