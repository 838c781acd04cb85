# One small test executable per unit:
#   vortema_add_test(NAME SOURCES files... LIBS libs... [ENV vars...] [WIDGETS])
# WIDGETS makes a Qt Test program of the window's library, run on the offscreen platform under an
# Italian desktop locale, so that a number written or read with the desktop's conventions shows.
find_package(GTest REQUIRED)
function(vortema_add_test name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Every test finds the shared test code under tests/ (support/...).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set(environment ${ARG_ENV})
  if(ARG_WIDGETS)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vortema_window Qt6::Test)
    list(APPEND environment QT_QPA_PLATFORM=offscreen LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "${environment}")
endfunction()
