# murrin_add_module(<target> URI <uri> [SOURCES ...] [QML_FILES ...] [RESOURCES ...] [LIBS ...]
#                   [QML_DEPENDS <uri>...])
# One subsystem: a static library with its C++ classes and its QML views side by side.
# QML_DEPENDS names the modules whose C++ types this module's properties use, so that the QML
# tools know them.
# No plugin: the executable and the tests link the library itself (murrin_link_qml_modules), and
# the engine runs the module's type registration at its first import. (A static plugin per
# module would be asked for its metadata by every plugin lookup of the process, from the
# platform plugin on.)
function(murrin_add_module target)
  cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;RESOURCES;LIBS;QML_DEPENDS" ${ARGN})
  string(REPLACE "." "/" uri_path "${ARG_URI}")
  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    RESOURCE_PREFIX /
    SOURCES ${ARG_SOURCES}
    QML_FILES ${ARG_QML_FILES}
    RESOURCES ${ARG_RESOURCES}
    DEPENDENCIES QtQuick ${ARG_QML_DEPENDS}
    NO_PLUGIN
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY MURRIN_QML_MODULES ${target})
  string(REPLACE "." "_" uri_id "${ARG_URI}")
  set_property(GLOBAL APPEND PROPERTY MURRIN_QML_MODULE_IDS ${uri_id})
endfunction()

# A plain C++ library of a subsystem that has no views.
function(murrin_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()

# Every test runs through scripts/test-guard: one still running at four fifths of its time-out has
# the stacks of all threads of its processes printed into its output, and is ended. A test without
# a TIMEOUT gets MURRIN_TEST_TIMEOUT. (Debian's own python3 first: a version manager's shim costs
# a third of a second a start.)
find_program(MURRIN_GUARD_PYTHON python3 HINTS /usr/bin REQUIRED)
set(MURRIN_TEST_TIMEOUT 600)

# murrin_guarded_test(NAME <name> COMMAND <program> [args...] [WORKING_DIRECTORY <dir>]):
# add_test through the guard.
function(murrin_guarded_test)
  cmake_parse_arguments(ARG "" "NAME;WORKING_DIRECTORY" "COMMAND" ${ARGN})
  list(POP_FRONT ARG_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  set(where)
  if(ARG_WORKING_DIRECTORY)
    set(where WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${MURRIN_GUARD_PYTHON} ${MURRIN_SOURCE_DIR}/scripts/test-guard --
           ${program} ${ARG_COMMAND} ${where})
  set_property(GLOBAL APPEND PROPERTY MURRIN_GUARDED_TESTS ${ARG_NAME})
  # The guard's limit follows the test's TIMEOUT, which may be set after this call.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL murrin_guard_limit [[${ARG_NAME}]])")
endfunction()

# One GStreamer plugin registry for the whole run, made before every other test (fixture
# "gst_registry", tests/support): each test's own cache folder would otherwise mean a plugin scan
# per test, which on a loaded machine takes seconds inside the test's first waits.
set(MURRIN_GST_REGISTRY ${CMAKE_BINARY_DIR}/gstreamer/registry.bin)

# The longer tests' COST, so that ctest starts them first.
include(${CMAKE_CURRENT_LIST_DIR}/TestCosts.cmake)

function(murrin_guard_limit name)
  get_test_property(${name} TIMEOUT timeout)
  if(NOT timeout)
    set(timeout ${MURRIN_TEST_TIMEOUT})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
  endif()
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT MURRIN_TEST_TIMEOUT=${timeout}
                                                        GST_REGISTRY=${MURRIN_GST_REGISTRY})
  get_test_property(${name} FIXTURES_SETUP sets_up)
  if(NOT sets_up STREQUAL "gst_registry")
    set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED gst_registry)
  endif()
  list(FIND MURRIN_TEST_COSTS ${name} at)
  if(at GREATER -1)
    math(EXPR at "${at} + 1")
    list(GET MURRIN_TEST_COSTS ${at} cost)
    set_tests_properties(${name} PROPERTIES COST ${cost})
  endif()
endfunction()

# Once every folder is read: a test added with a plain add_test would run unguarded.
function(murrin_check_guarded)
  get_property(guarded GLOBAL PROPERTY MURRIN_GUARDED_TESTS)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(sub DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${sub})
    get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
    foreach(t IN LISTS tests)
      if(NOT t IN_LIST guarded)
        message(FATAL_ERROR "test ${t} is added with add_test: use murrin_guarded_test (cmake/Modules.cmake)")
      endif()
    endforeach()
  endwhile()
endfunction()
cmake_language(DEFER CALL murrin_check_guarded)

# murrin_add_test(<name> SOURCES ... LIBS ... [QML] [FIXTURES fixture...] [ENV VAR=value...] [TIMEOUT s])
# Each test gets its own data folders, so tests run in parallel without sharing a store. Every
# test links the test support library (tests/support).
# QML links every QML module of the app; the test adds the import path "qrc:/" to its engine.
function(murrin_add_test name)
  cmake_parse_arguments(ARG "QML" "TIMEOUT" "SOURCES;LIBS;FIXTURES;ENV" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test Qt6::GuiPrivate murrin_testsupport ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/generated)
  if(ARG_QML)
    murrin_link_qml_modules(${name})
  endif()
  murrin_guarded_test(NAME ${name} COMMAND ${name})
  set(data ${CMAKE_BINARY_DIR}/testdata/${name})
  set(env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=${data}/data XDG_CONFIG_HOME=${data}/config
          XDG_CACHE_HOME=${data}/cache MURRIN_TEST_DATA=${data} ${ARG_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  if(ARG_FIXTURES)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
  if(ARG_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()

# murrin_add_window_test(<name> SOURCES ... LIBS ... [FIXTURES fixture...] [ENV VAR=value...] [TIMEOUT s])
# A test program that runs in a real X window: a private Xvfb display, the xcb platform and data
# folders of its own (tests/support/under_xvfb.sh). It links every QML module of the app.
function(murrin_add_window_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;FIXTURES;ENV" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test murrin_testsupport ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/generated)
  murrin_link_qml_modules(${name})
  murrin_guarded_test(NAME ${name}
                      COMMAND bash ${MURRIN_SOURCE_DIR}/tests/support/under_xvfb.sh $<TARGET_FILE:${name}>
                              ${CMAKE_BINARY_DIR}/testdata/${name})
  if(ARG_FIXTURES)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
  if(ARG_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}")
  endif()
  if(ARG_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()

# The private PulseAudio (null sink and source) that sound tests reach through the fixture "pulse".
set(MURRIN_PULSE_SERVER unix:${CMAKE_BINARY_DIR}/pulse/native)
set(MURRIN_PULSE_ENV PULSE_SERVER=${MURRIN_PULSE_SERVER})
# The local content server that tests reach through the fixture "content_server".
set(MURRIN_TEST_CONTENT_BASE http://127.0.0.1:${MURRIN_LOCAL_PORT}/)

# Links every QML module of the app into <target>, with a source that keeps each module's type
# registration (which nothing else refers to) in the link.
function(murrin_link_qml_modules target)
  get_property(modules GLOBAL PROPERTY MURRIN_QML_MODULES)
  get_property(ids GLOBAL PROPERTY MURRIN_QML_MODULE_IDS)
  target_link_libraries(${target} PRIVATE ${modules})
  set(source ${CMAKE_BINARY_DIR}/generated/murrin_qml_modules.cpp)
  # Written once, after every module of src/ is known (src/app comes last).
  get_property(done GLOBAL PROPERTY MURRIN_QML_MODULES_SOURCE)
  if(NOT done)
    set(body "// Generated: keeps the type registrations of the app's QML modules in the link.\n")
    set(list "")
    foreach(id IN LISTS ids)
      string(APPEND body "void qml_register_types_${id}();\n")
      string(APPEND list "    &qml_register_types_${id},\n")
    endforeach()
    string(APPEND body "[[gnu::used]] static void (*const murrinQmlModules[])() = {\n${list}};\n")
    file(WRITE ${source}.in "${body}")
    configure_file(${source}.in ${source} COPYONLY)
    set_property(GLOBAL PROPERTY MURRIN_QML_MODULES_SOURCE TRUE)
  endif()
  target_sources(${target} PRIVATE ${source})
endfunction()
