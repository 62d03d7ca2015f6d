# Art: every content/art/**/NAME.svg becomes ${GAME_CONTENT_DIR}/art/**/NAME.png, rasterised at
# the SVG's own width and height (set them, with a viewBox, in the SVG to change the PNG's size).
find_program(RSVG_CONVERT rsvg-convert REQUIRED DOC "SVG rasteriser (package librsvg2-bin)")

file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/art
  ${CMAKE_CURRENT_SOURCE_DIR}/art/*.svg)
foreach(svg ${art_sources})
  string(REGEX REPLACE "\\.svg$" ".png" png ${svg})
  set(output ${GAME_CONTENT_DIR}/art/${png})
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${RSVG_CONVERT} --format png --output ${output} ${CMAKE_CURRENT_SOURCE_DIR}/art/${svg}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/${svg}
    COMMENT "Rasterising art/${svg}" VERBATIM)
  list(APPEND content_outputs ${output})
endforeach()
