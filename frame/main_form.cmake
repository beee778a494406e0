add_library(dlx_main_form STATIC main_form.cpp interactive.cpp)
target_link_libraries(dlx_main_form PUBLIC dlx_weld_screens dlx_material_screens dlx_diagram_screens dlx_report dlx_print_graphics dlx_tui dlx_frame_core)

dlx_add_tests(main_form_tests
  main_form_test.cpp
  LIBS dlx_main_form dlx_platform_scripted)

# A whole session on the shipped data in a real terminal.
find_program(TMUX_PROGRAM tmux)
if(TMUX_PROGRAM AND TARGET dilumix)
  add_test(NAME dilumix_joint_e2e
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/joint_e2e.sh $<TARGET_FILE:dilumix> $<TARGET_FILE:dlx_imp>
                   $<TARGET_FILE:dlx_exp> $<TARGET_FILE:dlx_prnview> ${PROJECT_SOURCE_DIR}/data)
  set_tests_properties(dilumix_joint_e2e PROPERTIES TIMEOUT 120)
endif()
