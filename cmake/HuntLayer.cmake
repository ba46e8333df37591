# hunt_layer(NAME DEPENDS deps...)
#
# Builds the folder NAME/ as the library hunt_NAME. Its headers are reached as
# "NAME/..." through a staging folder that holds only this layer, so a layer
# can include its own headers and those of the layers it depends on, nothing
# else.
function(hunt_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "DEPENDS")
  set(stage "${CMAKE_BINARY_DIR}/include/${name}")
  file(MAKE_DIRECTORY "${stage}")
  if(NOT EXISTS "${stage}/${name}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${name}" "${stage}/${name}" SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${name}/*.cpp")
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
