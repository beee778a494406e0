add_library(dlx_calc_core STATIC
  calc_catalogue.cpp
  calc_csv.cpp
  calc_csv_rows.cpp
  calc_inputs.cpp
  calc_joint.cpp
  calc_json.cpp
  calc_options.cpp
  calc_plain.cpp
  calc_run.cpp
  calc_session.cpp
)
target_link_libraries(dlx_calc_core PUBLIC dlx_weld dlx_text)

add_executable(dlx_calc dlx_calc.cpp)
target_link_libraries(dlx_calc PRIVATE dlx_calc_core)

dlx_add_tests(calc_tests
  calc_csv_test.cpp
  calc_inputs_test.cpp
  calc_end_to_end_test.cpp
  LIBS dlx_calc_core)
target_compile_definitions(calc_tests PRIVATE DLX_CALC_BINARY="$<TARGET_FILE:dlx_calc>"
                                              DLX_IMP_BINARY="$<TARGET_FILE:dlx_imp>")
add_dependencies(calc_tests dlx_calc dlx_imp)

dlx_add_fuzzer(fuzz_calc_batch calc_fuzz_batch.cpp LIBS dlx_calc_core)
