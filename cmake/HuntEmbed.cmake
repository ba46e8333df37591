# hunt_embed(TARGET FILE SYMBOL)
#
# Compiles FILE's text into TARGET as `extern const char SYMBOL[]` (a
# null-terminated string), so the build's data travels inside the program.
# Editing FILE reconfigures and rebuilds.
function(hunt_embed target file symbol)
  file(READ "${file}" text)
  set(out "${CMAKE_BINARY_DIR}/embed/${symbol}.cpp")
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(CONFIGURE OUTPUT "${out}"
       CONTENT "// Generated from ${file}; edit that file instead.\nextern const char ${symbol}[];\nconst char ${symbol}[] = R\"hunt_embed(@text@)hunt_embed\";\n"
       @ONLY)
  target_sources(${target} PRIVATE "${out}")
endfunction()
