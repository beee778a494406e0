# dlx_version: the header naming the program's version and the build's own (git describe),
# written at every build so that a new commit shows without running CMake again; the header
# changes only when the text does, so nothing rebuilds for nothing.
set(DLX_BUILD_VERSION "" CACHE STRING "The build's own version; empty: git describe where available")
set(DLX_VERSION_HEADER ${PROJECT_BINARY_DIR}/generated/dlx_version.h)
add_custom_target(dlx_version_header
  COMMAND ${CMAKE_COMMAND} -DOUT=${DLX_VERSION_HEADER} -DVERSION=${PROJECT_VERSION}
          -DBUILD_VERSION=${DLX_BUILD_VERSION} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/WriteVersion.cmake
  BYPRODUCTS ${DLX_VERSION_HEADER}
  COMMENT "" VERBATIM)
add_library(dlx_version INTERFACE)
target_include_directories(dlx_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
add_dependencies(dlx_version dlx_version_header)
