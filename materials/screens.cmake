# The material column of the main form and the database list, with their screen tests.
add_library(dlx_material_screens STATIC
  composition_text.cpp
  material_editor.cpp
  material_list.cpp
  material_store.cpp
)
target_link_libraries(dlx_material_screens PUBLIC dlx_materials dlx_tui dlx_weld dlx_frame_core)

dlx_add_tests(material_screens_tests
  composition_text_test.cpp
  material_editor_test.cpp
  material_list_test.cpp
  material_store_test.cpp
  LIBS dlx_material_screens dlx_platform_scripted)
