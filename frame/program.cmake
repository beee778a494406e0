add_library(dlx_frame STATIC
  configuration.cpp
  graphics_startup.cpp
  startup.cpp
)
target_link_libraries(dlx_frame PUBLIC dlx_main_form dlx_print dlx_frame_core dlx_tui dlx_platform_text dlx_diagrams)

add_executable(dilumix dilumix_main.cpp)
target_link_libraries(dilumix PRIVATE dlx_frame dlx_platform_terminal)
# Loading the shared C++ runtime is about a millisecond of the start-up; sanitizers need it
# shared to watch new and delete.
if(NOT DLX_SANITIZE AND NOT DLX_FUZZ)
  target_link_options(dilumix PRIVATE -static-libstdc++ -static-libgcc)
endif()

dlx_add_tests(frame_tests
  configuration_test.cpp
  graphics_startup_test.cpp
  startup_test.cpp
  LIBS dlx_frame dlx_platform_scripted)

# The real binary on a real terminal: usage, exit codes, dialogs, keys, Ctrl-Break.
find_program(TMUX_PROGRAM tmux)
if(TMUX_PROGRAM)
  add_test(NAME dilumix_tmux_e2e
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/dilumix_e2e.sh $<TARGET_FILE:dilumix> $<TARGET_FILE:dlx_key_probe>
                   ${PROJECT_SOURCE_DIR}/data)
  set_tests_properties(dilumix_tmux_e2e PROPERTIES TIMEOUT 180)
endif()
