/* The yardstick of dlx_imp: a plain C program that reads an exchange file with fgets and
 * strtod and writes the 76-byte records (name, the eight values as 6-byte reals, Cu and
 * Spare zero). It takes the common layouts, not every rule of the format. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The 6-byte real: exponent byte with bias 129, 39 bits of fraction, the sign on top. */
static void real48(double v, unsigned char *out) {
  memset(out, 0, 6);
  if (v == 0) return;
  int e = 0;
  const double m = frexp(fabs(v), &e); /* 0.5 <= m < 1 */
  uint64_t f = (uint64_t)llround((2 * m - 1) * 549755813888.0);
  if (f >> 39) {
    f = 0;
    ++e;
  }
  out[0] = (unsigned char)(e + 128);
  for (int i = 0; i < 5; ++i) out[1 + i] = (unsigned char)(f >> (8 * i));
  if (v < 0) out[5] |= 0x80;
}

int main(int argc, char **argv) {
  if (argc < 3) return 2;
  FILE *in = fopen(argv[1], "r");
  FILE *out = fopen(argv[2], "wb");
  if (!in || !out) return 1;
  char line[1024];
  while (fgets(line, sizeof line, in)) {
    if (line[0] == '#' || line[0] == '\r' || line[0] == '\n') continue;
    unsigned char record[76] = {0};
    size_t n = strcspn(line, "\r\n");
    if (n > 15) n = 15;
    record[0] = (unsigned char)n;
    memcpy(record + 1, line, n);
    int got = 0;
    while (got < 8 && fgets(line, sizeof line, in)) {
      char *p = line, *end = NULL;
      for (; got < 8; ++got, p = end) {
        const double v = strtod(p, &end);
        if (end == p) break;
        real48(v, record + 16 + 6 * got);
      }
    }
    fwrite(record, 1, sizeof record, out);
  }
  return fclose(out) == 0 ? 0 : 1;
}
