# Sounds: each content/sounds/NAME.sound recipe becomes ${GAME_CONTENT_DIR}/sounds/NAME.wav,
# made by tools/soundgen at build time.
file(GLOB sound_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sounds/*.sound)
foreach(recipe ${sound_recipes})
  get_filename_component(name ${recipe} NAME_WE)
  set(output ${GAME_CONTENT_DIR}/sounds/${name}.wav)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_CONTENT_DIR}/sounds
    COMMAND soundgen ${recipe} ${output}
    DEPENDS soundgen ${recipe}
    COMMENT "Generating sounds/${name}.wav" VERBATIM)
  list(APPEND content_outputs ${output})
endforeach()
