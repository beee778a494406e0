// The yardstick of the start-up benchmark: a minimal ncurses program that fills one 80 x 25
// screen and ends.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  for (int row = 0; row < 25; ++row) mvaddstr(row, 0, "................................................................................");
  refresh();
  endwin();
  return 0;
}
