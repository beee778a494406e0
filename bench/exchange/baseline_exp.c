/* The yardstick of dlx_exp: a plain C program that reads the 76-byte records with fread and
 * writes the exchange file with printf: the header, a name line and a value line each. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>

static double real48(const unsigned char *b) {
  if (b[0] == 0) return 0;
  uint64_t f = 0;
  for (int i = 0; i < 5; ++i) f |= (uint64_t)b[1 + i] << (8 * i);
  const double v = ldexp(1 + (double)(f & 0x7FFFFFFFFFULL) / 549755813888.0, b[0] - 129);
  return (b[5] & 0x80) ? -v : v;
}

int main(int argc, char **argv) {
  if (argc < 3) return 2;
  FILE *in = fopen(argv[1], "rb");
  FILE *out = fopen(argv[2], "w");
  if (!in || !out) return 1;
  fputs("# File produced by dlx_exp\r\n# Character \"#\" in column 1 indicates a remark\r\n# Format:\r\n"
        "# Base Material Name <string max 15 character>\r\n"
        "# C Si Mn Cr Ni Mo Nb [%] and ppm N < real number >\r\n", out);
  unsigned char r[76];
  while (fread(r, 1, sizeof r, in) == sizeof r) {
    const int n = r[0] > 15 ? 15 : r[0];
    fprintf(out, "%.*s\r\n", n, (const char *)r + 1);
    for (int i = 0; i < 7; ++i) fprintf(out, "%9.2f", real48(r + 16 + 6 * i));
    fprintf(out, "%11.1f\r\n", real48(r + 16 + 6 * 7));
  }
  return fclose(out) == 0 ? 0 : 1;
}
