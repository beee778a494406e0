add_library(dlx_weld_screens STATIC
  material_scan.cpp
  result_panels.cpp
  result_screen.cpp
  screen_text.cpp
)
target_link_libraries(dlx_weld_screens PUBLIC dlx_weld dlx_tui dlx_material_screens)

dlx_add_tests(weld_screens_tests
  material_scan_test.cpp
  result_screen_test.cpp
  LIBS dlx_weld_screens dlx_platform_scripted)
