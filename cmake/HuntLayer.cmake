# hunt_layer(FOLDER DEPENDS deps...)
#
# Builds FOLDER/ (a top folder such as "game", or a folder inside one such as
# "platform/engine") as the library hunt_<FOLDER with "/" as "_">. Its
# headers are reached as "FOLDER/..." through a staging folder that holds
# only this layer, so a layer can include its own headers and those of the
# layers it depends on, nothing else.
#
# A folder that does not exist yet, or holds no sources, makes a header-only
# layer with its slot in the graph already taken; its first source turns it
# into a library at the next build.
function(hunt_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "DEPENDS")
  string(REPLACE "/" "_" name "${folder}")
  set(stage "${CMAKE_BINARY_DIR}/include/${name}")
  get_filename_component(link_parent "${stage}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${link_parent}")
  # A link to a folder still to come is left dangling until it appears.
  if(NOT IS_SYMLINK "${stage}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${stage}/${folder}" SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(sources)
    add_library(hunt_${name} STATIC ${sources})
    target_include_directories(hunt_${name} PUBLIC "${stage}")
    target_link_libraries(hunt_${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(hunt_${name} INTERFACE)
    target_include_directories(hunt_${name} INTERFACE "${stage}")
    target_link_libraries(hunt_${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# hunt_layer_check(FOLDER INCLUDES|REFUSES HEADER)
#
# A ctest test that plants `#include "HEADER"` at the top of a source of the
# layer FOLDER (its first source, a header when it has none, an empty file
# when the folder is still empty) and preprocesses it with exactly the
# include folders the layer builds with: the source as it is must build;
# with the planted include it must build (INCLUDES) or fail because HEADER
# cannot be found (REFUSES). See HuntLayerProbe.cmake.
function(hunt_layer_check folder expect header)
  string(REPLACE "/" "_" name "${folder}")
  file(GLOB_RECURSE host CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT host)
    file(GLOB_RECURSE host CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.hpp")
  endif()
  if(host)
    list(SORT host)
    list(GET host 0 host)
  else()
    set(host "${CMAKE_BINARY_DIR}/layer_check/empty.cpp")
    file(WRITE "${host}" "")
  endif()
  # The compiler looks for a planted header in its working folder first:
  # an empty one, so that only the layer's include folders can answer.
  set(workdir "${CMAKE_BINARY_DIR}/layer_check/run")
  file(MAKE_DIRECTORY "${workdir}")
  string(TOLOWER "${expect}" verb)
  string(REPLACE ";" "|" implicit "${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}")
  add_test(NAME "layers.${folder}.${verb}.${header}"
           COMMAND "${CMAKE_COMMAND}"
                   "-DCOMPILER=${CMAKE_CXX_COMPILER}"
                   "-DSTANDARD=${CMAKE_CXX20_STANDARD_COMPILE_OPTION}"
                   "-DINCLUDES=$<JOIN:$<TARGET_PROPERTY:hunt_${name},INTERFACE_INCLUDE_DIRECTORIES>,|>"
                   "-DIMPLICIT=${implicit}"
                   "-DSOURCE=${host}" "-DPLANT=${header}" "-DEXPECT=${expect}"
                   "-DTREE=${CMAKE_SOURCE_DIR}"
                   -P "${CMAKE_SOURCE_DIR}/cmake/HuntLayerProbe.cmake"
           WORKING_DIRECTORY "${workdir}")
  set_tests_properties("layers.${folder}.${verb}.${header}" PROPERTIES LABELS layers)
endfunction()
