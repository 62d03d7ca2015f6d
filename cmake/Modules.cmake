# engine_module(NAME DEPS ...): a static library from engine/NAME/*.cpp.
# DEPS names the modules (and libraries) it builds on.
function(engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(engine_${name} STATIC ${sources})
  target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_include_directories(engine_${name} SYSTEM PUBLIC ${STB_INCLUDE_DIR})
  target_compile_options(engine_${name} PRIVATE ${GAME_WARNINGS})
  target_link_libraries(engine_${name} PUBLIC glm::glm nlohmann_json::nlohmann_json ${STB_LIBRARY} ${ARG_DEPS})
  target_compile_definitions(engine_${name} PUBLIC GLM_FORCE_XYZW_ONLY)
endfunction()

# GAME_TEST_ENVIRONMENT: environment for tests that may open a GL context (none at present:
# sanitizer builds keep the GL driver loaded from within, see cmake/KeepGlDriverLoaded.cpp).
set(GAME_TEST_ENVIRONMENT "")
# Under AddressSanitizer, Mesa's software driver is kept loaded to the end of every process that
# links the engine, so LeakSanitizer never reports the driver's allocations as leaks.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  find_file(GAME_MESA_DRIVER swrast_dri.so DOC "Mesa's software GL driver (package libgl1-mesa-dri)"
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri NO_DEFAULT_PATH)
endif()

# module_tests(DIR LIBS ... [ONE_PROCESS]): one GoogleTest executable from tests/DIR/*.cpp.
# ONE_PROCESS registers the whole executable as a single ctest test, for suites whose cases share
# one expensive set-up (a whole game played through once) that per-case processes would repeat.
function(module_tests dir)
  cmake_parse_arguments(ARG "ONE_PROCESS" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "test_${dir}")
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${GAME_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}/tests"
    TEST_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    TEST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(ARG_ONE_PROCESS)
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests)
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${GAME_TEST_ENVIRONMENT}")
    return()
  endif()
  # Plain indices for parameterised cases: printed values may hold addresses that change per run.
  # Each test case is its own ctest test, so cases of different executables run in parallel.
  # Cases of one executable may share scratch files (fixed names in the temp directory), as they
  # would in one gtest process: the lock runs them one at a time.
  gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES RESOURCE_LOCK ${target} ENVIRONMENT "${GAME_TEST_ENVIRONMENT}")
endfunction()
