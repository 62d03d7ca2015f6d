# The UI fonts: DejaVu Sans (regular and bold) from the system's fonts-dejavu-core package,
# copied into ${GAME_CONTENT_DIR}/fonts/ so that level files name them as "fonts/NAME.ttf".
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  string(MAKE_C_IDENTIFIER ${font} variable)
  find_file(GAME_FONT_${variable} ${font} PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED
    DOC "The TrueType font copied into content/fonts (package fonts-dejavu-core)")
  add_custom_command(OUTPUT ${GAME_CONTENT_DIR}/fonts/${font}
    COMMAND ${CMAKE_COMMAND} -E copy ${GAME_FONT_${variable}} ${GAME_CONTENT_DIR}/fonts/${font}
    DEPENDS ${GAME_FONT_${variable}}
    COMMENT "Copying font ${font}" VERBATIM)
  list(APPEND content_outputs ${GAME_CONTENT_DIR}/fonts/${font})
endforeach()
