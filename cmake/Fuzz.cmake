# libFuzzer targets: tests/fuzz/NAME_fuzz.cpp becomes the executable NAME_fuzz, built with clang
# (the `asan` and `fuzz` presets compile everything with -fsanitize=fuzzer-no-link; the fuzz
# executables add libFuzzer's main). Target `fuzzers` builds them all; seed inputs live in tests/fuzz/corpus/NAME_fuzz/,
# and tests/fuzz/seeds.txt names the content files (or archives of them) that seed each target too.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "GAME_BUILD_FUZZ needs clang (use the `asan` or `fuzz` preset)")
endif()

file(GLOB fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
add_custom_target(fuzzers)
foreach(source ${fuzz_sources})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE ${GAME_WARNINGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE engine)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  target_compile_definitions(${name} PRIVATE FUZZ_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  add_dependencies(fuzzers ${name})
endforeach()
# soundgen is a tool, not an engine module: its fuzz target compiles the recipe reader and synthesiser.
target_sources(sound_recipe_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/tools/soundgen/Recipe.cpp
                                         ${PROJECT_SOURCE_DIR}/tools/soundgen/Synth.cpp)
