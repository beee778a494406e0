add_library(dlx_main_form STATIC main_form.cpp interactive.cpp)
target_link_libraries(dlx_main_form PUBLIC dlx_weld_screens dlx_material_screens dlx_report dlx_tui dlx_frame_core)

dlx_add_tests(main_form_tests
  main_form_test.cpp
  LIBS dlx_main_form dlx_platform_scripted)
