# cmake -DOUT=<header> -DVERSION=<x.y.z> [-DBUILD_VERSION=<text>] -DSOURCE_DIR=<dir> -P WriteVersion.cmake
if(NOT BUILD_VERSION)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty
                    OUTPUT_VARIABLE BUILD_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
      set(BUILD_VERSION "")
    endif()
  endif()
endif()
set(text "${VERSION}")
if(BUILD_VERSION)
  set(text "${VERSION} (${BUILD_VERSION})")
endif()
file(WRITE ${OUT}.new "#pragma once\n#define DLX_VERSION_TEXT \"${text}\"\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
