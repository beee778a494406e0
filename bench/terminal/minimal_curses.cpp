// The yardstick of the start-up benchmark: a minimal ncurses program that fills one 80 x 25
// screen and ends, or with --wait waits for a key first, as a program's first screen does.
#include <curses.h>

#include <clocale>

int main(int argc, char**) {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  for (int row = 0; row < 25; ++row)
    mvaddstr(row, 0, "................................................................................");
  refresh();
  if (argc > 1) getch();
  endwin();
  return 0;
}
