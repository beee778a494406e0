#pragma once
// The window the 80 x 25 text screen needs: the check, the request to the terminal to grow
// to it, and the plain line that asks the user to enlarge the window meanwhile.

#include <string>
#include <vector>

namespace dlx {

inline constexpr int kNeededColumns = 80;
inline constexpr int kNeededRows = 25;

constexpr bool WindowTooSmall(int width, int height) { return width < kNeededColumns || height < kNeededRows; }

// The xterm window manipulation that asks for at least 80 x 25, keeping a larger side.
std::string GrowWindowRequest(int width, int height);

// One of the platform's own lines: the language file may not be loaded yet. The same keys
// work before the first screen and in a running one, and the message says so: Esc leaves
// Dilumix, Ctrl-C is Ctrl-Break; others are dropped, the user cannot see what they would do.
std::string WindowSizeMessage(int width, int height);
// The message broken at spaces into lines of the window's width (a word longer than that is
// cut).
std::vector<std::string> WindowSizeLines(int width, int height);
// The line left on the terminal when the user leaves from the message: what a window needs,
// and how to get it.
std::string WindowLeftLine(int width, int height);

}  // namespace dlx
