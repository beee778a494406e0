#include "platform/window/sdl_library.h"

#include <gtest/gtest.h>

#include <string>

namespace dlx {
namespace {

constexpr const char* kNotInstalled = "SDL2 is not installed: ";

// What the user reads when the window display falls back to the terminal.
TEST(SdlLibrary, AMissingLibraryIsToldWithItsName) {
  const SdlLoad load = LoadSdlLibrary("libdlx-no-such-sdl.so.0");
  EXPECT_FALSE(load.library.has_value());
  EXPECT_EQ(load.error.rfind(kNotInstalled, 0), 0U) << load.error;
  EXPECT_NE(load.error.find("libdlx-no-such-sdl.so.0"), std::string::npos) << load.error;
}

// A library that loads but is not SDL2 (or an SDL2 too old): the first function missing.
TEST(SdlLibrary, ALibraryWithoutSdlsFunctionsIsToldWithTheFirstMissing) {
  const SdlLoad load = LoadSdlLibrary("libc.so.6");
  EXPECT_FALSE(load.library.has_value());
  EXPECT_EQ(load.error.rfind(kNotInstalled, 0), 0U) << load.error;
  EXPECT_NE(load.error.find("SDL_CreateRenderer"), std::string::npos) << load.error;
}

// Debian's file name and every function the window calls, as the installed SDL2 has them.
TEST(SdlLibrary, DebiansSdlGivesTheWholeTable) {
  const SdlLoad load = LoadSdlLibrary(kSdlLibraryFile);
  ASSERT_TRUE(load.library.has_value()) << load.error;
  EXPECT_EQ(load.error, "");
  // Called through the table, before SDL is started: a hint SDL keeps for the first window.
  EXPECT_EQ(load.library->setHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest"), SDL_TRUE);
}

}  // namespace
}  // namespace dlx
