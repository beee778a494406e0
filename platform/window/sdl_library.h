#pragma once
// SDL2, loaded when the window display opens: the terminal display starts without it and
// without the fifty libraries it brings (X11, Wayland, the sound servers). The functions the
// window calls stand in a table typed from SDL's own declarations, resolved once.

#include <SDL2/SDL.h>

#include <optional>
#include <string>
#include <type_traits>

namespace dlx {

// Debian's SDL2, as libsdl2-2.0-0 installs it.
inline constexpr const char* kSdlLibraryFile = "libSDL2-2.0.so.0";

// Each function the window calls: its name in the table, SDL's name.
#define DLX_SDL_FUNCTIONS(X)                            \
  X(createRenderer, SDL_CreateRenderer)                 \
  X(createTexture, SDL_CreateTexture)                   \
  X(createWindow, SDL_CreateWindow)                     \
  X(destroyRenderer, SDL_DestroyRenderer)               \
  X(destroyTexture, SDL_DestroyTexture)                 \
  X(destroyWindow, SDL_DestroyWindow)                   \
  X(flushEvents, SDL_FlushEvents)                       \
  X(getDisplayBounds, SDL_GetDisplayBounds)             \
  X(getDisplayUsableBounds, SDL_GetDisplayUsableBounds) \
  X(getWindowDisplayIndex, SDL_GetWindowDisplayIndex)   \
  X(getWindowPosition, SDL_GetWindowPosition)           \
  X(getError, SDL_GetError)                             \
  X(getRendererOutputSize, SDL_GetRendererOutputSize)   \
  X(getWindowSize, SDL_GetWindowSize)                   \
  X(initSubSystem, SDL_InitSubSystem)                   \
  X(pollEvent, SDL_PollEvent)                           \
  X(pumpEvents, SDL_PumpEvents)                         \
  X(quitSubSystem, SDL_QuitSubSystem)                   \
  X(renderClear, SDL_RenderClear)                       \
  X(renderCopy, SDL_RenderCopy)                         \
  X(renderPresent, SDL_RenderPresent)                   \
  X(setHint, SDL_SetHint)                               \
  X(setRenderDrawColor, SDL_SetRenderDrawColor)         \
  X(setWindowBordered, SDL_SetWindowBordered)           \
  X(setWindowFullscreen, SDL_SetWindowFullscreen)       \
  X(setWindowMinimumSize, SDL_SetWindowMinimumSize)     \
  X(setWindowPosition, SDL_SetWindowPosition)           \
  X(setWindowSize, SDL_SetWindowSize)                   \
  X(startTextInput, SDL_StartTextInput)                 \
  X(updateTexture, SDL_UpdateTexture)                   \
  X(waitEventTimeout, SDL_WaitEventTimeout)

struct SdlLibrary {
// A pointer to SDL's function as SDL declares it.
#define DLX_SDL_MEMBER(member, function) std::add_pointer<decltype(function)>::type member = nullptr;
  DLX_SDL_FUNCTIONS(DLX_SDL_MEMBER)
#undef DLX_SDL_MEMBER
};

struct SdlLoad {
  std::optional<SdlLibrary> library;
  std::string error;  // "SDL2 is not installed: " and the loader's reason, when library is empty
};

// Loads `file` and resolves the whole table; the library stays loaded when it is complete.
SdlLoad LoadSdlLibrary(const char* file);

// Debian's SDL2, loaded at the first call and kept for the process; throws WindowUnavailable
// with SdlLoad's error when it cannot be used, at this call and every later one.
const SdlLibrary& Sdl();

}  // namespace dlx
