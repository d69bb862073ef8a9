# kestrel_add_test(NAME SOURCES src... LIBS lib...)
# One Qt Test executable per suite, registered with CTest under its own name.
# Tests run on the offscreen platform and against a private settings folder,
# never the user's.
function(kestrel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE Qt6::Test kestrel_warnings ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE KESTREL_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;HOME=${CMAKE_BINARY_DIR}/test-home"
    TIMEOUT 300)
endfunction()
