# murrin_add_module(<target> URI <uri> [SOURCES ...] [QML_FILES ...] [RESOURCES ...] [LIBS ...]
#                   [QML_DEPENDS ...])
# One subsystem: a static library with its C++ classes and its QML views side by side. QML_DEPENDS
# names Qt QML modules whose types the module's C++ properties use (QtMultimedia, ...).
# The executable and the tests link <target>plugin and import it with Q_IMPORT_QML_PLUGIN.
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
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY MURRIN_QML_PLUGINS ${target}plugin)
  string(REPLACE "." "_" plugin_class "${ARG_URI}")
  set_property(GLOBAL APPEND PROPERTY MURRIN_QML_PLUGIN_CLASSES ${plugin_class}Plugin)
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
# QML links every QML module of the app; the test includes "murrin_qml_plugins.h" and adds the
# import path "qrc:/" to its engine.
function(murrin_add_test name)
  cmake_parse_arguments(ARG "QML" "TIMEOUT" "SOURCES;LIBS;FIXTURES;ENV" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test Qt6::GuiPrivate ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/generated ${MURRIN_SOURCE_DIR}/tests/support)
  if(ARG_QML)
    murrin_link_qml_plugins(${name})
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

# Links every QML module's plugin into <target> and generates the header that imports them.
function(murrin_link_qml_plugins target)
  get_property(plugins GLOBAL PROPERTY MURRIN_QML_PLUGINS)
  get_property(classes GLOBAL PROPERTY MURRIN_QML_PLUGIN_CLASSES)
  target_link_libraries(${target} PRIVATE ${plugins})
  # Written once, after every module of src/ is known (src/app comes last).
  get_property(done GLOBAL PROPERTY MURRIN_QML_PLUGINS_HEADER)
  if(NOT done)
    set(body "// Generated: imports the static QML modules of the app.\n#pragma once\n#include <QtQml/qqmlextensionplugin.h>\n")
    foreach(c IN LISTS classes)
      string(APPEND body "Q_IMPORT_QML_PLUGIN(${c})\n")
    endforeach()
    file(WRITE ${CMAKE_BINARY_DIR}/generated/murrin_qml_plugins.h.in "${body}")
    configure_file(${CMAKE_BINARY_DIR}/generated/murrin_qml_plugins.h.in
                   ${CMAKE_BINARY_DIR}/generated/murrin_qml_plugins.h COPYONLY)
    set_property(GLOBAL PROPERTY MURRIN_QML_PLUGINS_HEADER TRUE)
  endif()
endfunction()
