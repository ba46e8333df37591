# cmake -DCOMPILER=... -DSTANDARD=... -DINCLUDES=a|b -DIMPLICIT=c|d -DTREE=dir
#       -DSOURCE=file -DPLANT=header -DEXPECT=INCLUDES|REFUSES -P HuntLayerProbe.cmake
#
# Runs the preprocessor over SOURCE with the layer's include folders
# INCLUDES (what a layer may see is settled there; the build does the rest):
# first as it is, which must succeed, then with `#include "PLANT"` planted at
# its top, which must succeed (INCLUDES) or fail because PLANT is not found
# (REFUSES). PLANT must be a header of the tree TREE, so that a refusal means
# it is out of sight, not missing. The compiler's own folders (IMPLICIT) are
# left to the compiler, as the build leaves them.

cmake_minimum_required(VERSION 3.21)

if(NOT EXISTS "${TREE}/${PLANT}")
  message(FATAL_ERROR "\"${PLANT}\" is not a header of the tree: planting it shows nothing")
endif()

string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" implicit "${IMPLICIT}")
set(flags ${STANDARD} -E -o /dev/null)
foreach(dir IN LISTS includes)
  if(NOT dir IN_LIST implicit)
    list(APPEND flags "-I${dir}")
  endif()
endforeach()

execute_process(COMMAND "${COMPILER}" ${flags} "${SOURCE}" RESULT_VARIABLE plain_status
                OUTPUT_VARIABLE plain_out ERROR_VARIABLE plain_out)
if(NOT plain_status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not build on its layer's own include folders:\n${plain_out}")
endif()

execute_process(COMMAND "${COMPILER}" ${flags} -include "${PLANT}" "${SOURCE}" RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "INCLUDES")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} with \"${PLANT}\" planted does not build:\n${out}")
  endif()
  message(STATUS "${SOURCE} builds with \"${PLANT}\" planted, as a layer below should")
elseif(EXPECT STREQUAL "REFUSES")
  if(status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} builds with \"${PLANT}\" planted: the layer can see a header it must not")
  endif()
  string(FIND "${out}" "${PLANT}" named)
  if(named EQUAL -1 OR NOT out MATCHES "No such file|file not found")
    message(FATAL_ERROR "${SOURCE} with \"${PLANT}\" planted fails, but not for want of the header:\n${out}")
  endif()
  message(STATUS "${SOURCE} with \"${PLANT}\" planted fails: the header is out of the layer's sight")
else()
  message(FATAL_ERROR "EXPECT must be INCLUDES or REFUSES, not '${EXPECT}'")
endif()
