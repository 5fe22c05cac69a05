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

# murrin_add_test(<name> SOURCES ... LIBS ... [QML] [FIXTURES fixture...] [ENV VAR=value...] [TIMEOUT s])
# Each test gets its own data folders, so tests run in parallel without sharing a store.
# QML links every QML module of the app; the test adds the import path "qrc:/" to its engine.
function(murrin_add_test name)
  cmake_parse_arguments(ARG "QML" "TIMEOUT" "SOURCES;LIBS;FIXTURES;ENV" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test Qt6::GuiPrivate ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/generated ${MURRIN_SOURCE_DIR}/tests/support)
  if(ARG_QML)
    murrin_link_qml_modules(${name})
  endif()
  add_test(NAME ${name} COMMAND ${name})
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
