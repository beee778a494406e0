/*
 * Opens SDL2 with dlopen and fills the table of function pointers from it, all or nothing. If one
 * function is missing, the library is closed again and the error returned. Sdl keeps the outcome
 * and throws a failure as an exception.
 */
#include "platform/window/sdl_library.h"

#include <dlfcn.h>

#include <type_traits>

#include "platform/window/window_pc.h"

namespace dlx {

namespace {

std::string DlError(const char* fallback) {
  const char* reason = ::dlerror();
  return std::string("SDL2 is not installed: ") + (reason != nullptr ? reason : fallback);
}

}  // namespace

SdlLoad LoadSdlLibrary(const char* file) {
  // RTLD_NOW: what SDL2 itself misses of the libraries it needs fails here, not at a later call.
  void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return {std::nullopt, DlError(file)};
  SdlLibrary table;
  std::string missing;
  const auto resolve = [handle, &missing](auto& member, const char* name) {
    using Function = std::remove_reference_t<decltype(member)>;
    void* address = ::dlsym(handle, name);
    // Only the first miss is kept, so the message names the earliest function in the list.
    if (address == nullptr && missing.empty()) missing = DlError(name);
    member = reinterpret_cast<Function>(address);
  };
#define DLX_SDL_RESOLVE(member, function) resolve(table.member, #function);
  DLX_SDL_FUNCTIONS(DLX_SDL_RESOLVE)
#undef DLX_SDL_RESOLVE
  if (!missing.empty()) {
    ::dlclose(handle);
    return {std::nullopt, missing};
  }
  return {table, {}};
}

const SdlLibrary& Sdl() {
  // A failed load is stored too, so later calls throw without another try.
  static const SdlLoad load = LoadSdlLibrary(kSdlLibraryFile);
  if (!load.library) throw WindowUnavailable(load.error);
  return *load.library;
}

}  // namespace dlx
