#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each on all cores, from seeds made of
# real files of each kind, and prints the executions and the coverage reached per target:
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default 60 s)
# DLX_FUZZ_RUNS=N ends a target earlier, once it has made N executions; DLX_FUZZ_JOBS=N runs
# N processes instead of one a core.
# The corpus grows in build-fuzz/corpus (DLX_FUZZ_CORPUS to use another folder), findings go
# to build-fuzz/findings, each target's log to build-fuzz/logs. Exit code 1 when a target failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds=${1:-60}
shift || true
jobs=${DLX_FUZZ_JOBS:-$(nproc)}
runs=${DLX_FUZZ_RUNS:--1}
out=build-fuzz
corpus=${DLX_FUZZ_CORPUS:-$out/corpus}

scripts/build.sh fuzz >/dev/null
ninja -C "$out" prn_seeds dlx_imp >/dev/null
mapfile -t all < <(find "$out" -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sort)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

# Seeds: the shipped data, and what the program's own code writes.
seeds=$out/seeds
rm -rf "$seeds"
for t in "${all[@]}"; do mkdir -p "$seeds/$t"; done
cp data/*.ASC "$seeds/fuzz_exchange_file/"
cp data/*.TXT "$seeds/fuzz_lang_text/"
# Command lines of the database tools, NUL-separated, on the files their targets lay out.
printf 'A.ASC\0OUT.DB' >"$seeds/fuzz_imp_command_line/new"
printf -- '--csv\0C.CSV\0B.DB\0append' >"$seeds/fuzz_imp_command_line/csv"
printf 'BAD.ASC\0B.DB' >"$seeds/fuzz_imp_command_line/bad"
printf 'B.DB\0OUT.ASC' >"$seeds/fuzz_exp_command_line/new"
printf -- '--csv\0--separator\0;\0B.DB\0OUT.CSV' >"$seeds/fuzz_exp_command_line/csv"
printf 'B.DB\0A.ASC\0append' >"$seeds/fuzz_exp_command_line/append"
printf 'name,C,Si,Mn,Cr,Ni,Mo,Nb,N,Cu,Spare\n1.4301,0.04,0.4,1.4,18.2,8.2,0.2,0,600,0,0\n"A,B",0.015,,,,,,,1e-07\n' \
  >"$seeds/fuzz_exchange_csv/comma"
printf '\357\273\277name;C;Si;Mn;Cr;Ni;Mo;Nb;N\r\nER308L;0,02;0,5;1,4;19,8;10,1;0;0;600\r\n' >"$seeds/fuzz_exchange_csv/semicolon"
printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\nA\r\nB\r\nF\r\n0.500\r\n0.300\r\n' >"$seeds/fuzz_config_file/seed"
printf '2   3   HP LaserJet\r\nDEUTSCH.TXT\r\n1.4301\r\n\r\nER309L\r\n0.250\r\n0.125\r\n' >"$seeds/fuzz_config_file/laser"
printf 'thickness 20.000000\r\nheat-input 1.000000\r\nhydrogen 5.000000\r\n' >"$seeds/fuzz_notes_settings/seed"
ASAN_OPTIONS=detect_leaks=0 "$out/tools/dlx_imp" data/BASEMAT.ASC "$seeds/fuzz_database_file/base.db" >/dev/null
ASAN_OPTIONS=detect_leaks=0 "$out/tools/dlx_imp" data/FILLER.ASC "$seeds/fuzz_database_file/filler.db" >/dev/null
head -c 760 "$seeds/fuzz_database_file/base.db" >"$seeds/fuzz_exp_record/ten"
head -c 760 "$seeds/fuzz_database_file/filler.db" >"$seeds/fuzz_exp_record/filler"
for t in fuzz_prn_decode fuzz_prn_stream fuzz_prn_pdf; do
  ASAN_OPTIONS=detect_leaks=0 "$out/print/prn_seeds" "$seeds/$t" data/ENGLISH.TXT
done
cp "$seeds/fuzz_prn_decode/report.prn" "$seeds/fuzz_report_text/"
cp data/DEUTSCH.TXT "$seeds/fuzz_report_text/"
printf '\033[M~\033[A\033OP\033[15~x\003\r' >"$seeds/fuzz_key_decoder/keys"
printf '\033_Gi=31;OK\033\\\033[?62;4c\033[6;20;10t' >"$seeds/fuzz_key_decoder/answers"
printf '\000\001\002a\001\002\003\000\002x\004\033' >"$seeds/fuzz_terminal_answers/script"
printf -- '--pdf\000out-%%Y.pdf\000--paper\000a4\000--max-page\0008.5x11\000job.prn' >"$seeds/fuzz_prnview_options/pdf"
printf -- '-o\000copy\000--raw-text\000--max-pictures\0003\000-' >"$seeds/fuzz_prnview_options/png"
printf '|lp -o raw\000\000/tmp/xdg\000/home/u\000de_DE.UTF-8' >"$seeds/fuzz_printer_setting/command"
printf '~/dilumix.prn\000/srv/dilumix\000relative\000\000C' >"$seeds/fuzz_printer_setting/file"
cp /usr/share/hershey-fonts/rowman[st].jhf "$seeds/fuzz_stroked_font/" 2>/dev/null || true
batch=$'1.4301,1.4571,ER308L\n"C=0.02,Cr=18.2,Ni=9,N=600",S235,ER309L,50,30\n\n"two\nlines",x,y,,\nA,B\n'
for t in fuzz_calc_batch fuzz_calc_batch_file fuzz_calc_output; do printf '%s' "$batch" >"$seeds/$t/batch"; done
printf 'C=0.02,Cr=18.2,Mn=1.4,N=600' >"$seeds/fuzz_calc_batch/inline"
printf '1.4301\0001.4571\000ER308L' >"$seeds/fuzz_calc_options/names"
printf -- '--json\000--share-b\00040\000--dilution\00025\000C=0.02,Cr=18\000S235\000ER309L' >"$seeds/fuzz_calc_options/json"
printf -- '--batch\000joints.csv\000--lang\000ENGLISH.TXT\000--base-db\000B.DB\000--filler-db\000F.DB' >"$seeds/fuzz_calc_options/batch"

mkdir -p "$out/findings" "$out/logs"
failed=0
printf '%-22s %14s %8s %8s %8s %8s  %s\n' target executions seconds cov ft corpus result
for t in "${targets[@]}"; do
  exe=$(find "$out" -type f -name "$t" -perm -u+x | head -n 1)
  [ -n "$exe" ] || { echo "no fuzz target $t" >&2; exit 2; }
  mkdir -p "$corpus/$t"
  log=$out/logs/$t.log
  result=ok
  # Runs from the source folder: the calc targets read the shipped data.
  if ! ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$root/testing/lsan.supp":print_suppressions=0 "$exe" -fork="$jobs" -max_total_time="$seconds" -runs="$runs" -rss_limit_mb=2048 \
       -timeout=10 -ignore_ooms=0 -ignore_timeouts=0 -artifact_prefix="$out/findings/$t-" \
       "$corpus/$t" "$seeds/$t" >"$log" 2>&1; then
    result=FAILED; failed=1
  fi
  last=$(grep -E '^#[0-9]+: cov: ' "$log" | tail -n 1 || true)
  read -r made cov ft corp time < <(sed -E 's/^#([0-9]+): cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+).* time: ([0-9]+)s.*/\1 \2 \3 \4 \5/' \
    <<<"${last:-#0: cov: 0 ft: 0 corp: 0 time: 0s}")
  printf '%-22s %14s %8s %8s %8s %8s  %s\n' "$t" "$made" "$time" "$cov" "$ft" "$corp" "$result"
  [ "$result" = ok ] || tail -n 30 "$log"
done
exit $failed
