/* process_times RUNS COMMAND [ARG...]: starts the command RUNS times, one after the other,
 * its output and errors to /dev/null, and prints the median and the fastest wall-clock time of a whole
 * process in seconds. A run that fails ends the measurement with exit code 1. */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>

extern char **environ;

static int by_value(const void *a, const void *b) {
  const double x = *(const double *)a, y = *(const double *)b;
  return (x > y) - (x < y);
}

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: process_times RUNS COMMAND [ARG...]\n");
    return 2;
  }
  const int runs = atoi(argv[1]);
  if (runs < 1) return 2;
  double *times = malloc(sizeof(double) * (size_t)runs);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (int i = 0; i < runs; ++i) {
    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid;
    int status = 0;
    if (posix_spawn(&pid, argv[2], &actions, NULL, argv + 2, environ) != 0 || waitpid(pid, &status, 0) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      fprintf(stderr, "process_times: %s failed\n", argv[2]);
      return 1;
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    times[i] = (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9;
  }
  qsort(times, (size_t)runs, sizeof(double), by_value);
  printf("%.6f %.6f\n", times[runs / 2], times[0]);
  return 0;
}
