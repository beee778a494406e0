# The fuzz configuration: every file is compiled with libFuzzer's coverage, so the libraries a
# target exercises guide it as much as its own harness; only the harness links the fuzzer's main.
if(DLX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

# dlx_add_fuzzer(<name> <source> LIBS <libs...>): built in the fuzz configuration only; its
# seeds and its run are scripts/fuzz.sh's.
function(dlx_add_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(DLX_FUZZ)
    add_executable(${name} ${source})
    target_compile_definitions(${name} PRIVATE DLX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  endif()
endfunction()
