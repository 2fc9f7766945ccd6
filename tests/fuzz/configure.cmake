# Configures the fuzz tree from scratch, as scripts/fuzz does, without building or running it: the tree is
# configured apart from the project's own, so nothing else would notice when a change breaks it.
#   cmake -DSOURCE=<project> -DBINARY=<folder> -P configure.cmake
file(REMOVE_RECURSE "${BINARY}")
find_program(clang clang)
find_program(clangxx clang++)
if(NOT clang OR NOT clangxx)
  message(FATAL_ERROR "clang is missing (scripts/test installs it)")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_FUZZ=ON
          "-DCMAKE_C_COMPILER=${clang}" "-DCMAKE_CXX_COMPILER=${clangxx}"
  RESULT_VARIABLE result)
file(REMOVE_RECURSE "${BINARY}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzz tree does not configure (${result})")
endif()
