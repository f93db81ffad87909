# Helpers shared by every subsystem: a logic library per folder, the windows of that
# folder added to the one forms library, and tests registered with CTest offscreen.

# diads_logic_library(<subsystem> [QT <components>] [LINKS <targets>] [PRIVATE_LINKS <targets>])
# Builds diads_<subsystem> from src/<subsystem>/*.cpp (forms/ excluded). LINKS are
# the subsystems its headers use; PRIVATE_LINKS what only its sources use.
function(diads_logic_library name)
  cmake_parse_arguments(ARG "" "" "QT;LINKS;PRIVATE_LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(diads_${name} STATIC ${sources})
  target_include_directories(diads_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set(qt_links Qt6::Core)
  foreach(component IN LISTS ARG_QT)
    list(APPEND qt_links Qt6::${component})
  endforeach()
  target_link_libraries(diads_${name} PUBLIC ${qt_links} ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
endfunction()

# diads_forms(<subsystem>): adds src/<subsystem>/forms/*.cpp to the forms library.
function(diads_forms name)
  if(NOT DIADS_BUILD_FORMS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.h)
  target_sources(diads_forms PRIVATE ${sources})
  target_link_libraries(diads_forms PUBLIC diads_${name})
endfunction()

# diads_test(<name> SOURCES <files> LINKS <targets>)
function(diads_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test diads_test_support ${ARG_LINKS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 300)
endfunction()

# diads_tests_in_folder(LINKS <targets>): every test_*.cpp of the folder is one test.
# Without the windows (DIADS_BUILD_FORMS=OFF) only the tests of logic are built:
# those that name no window, widget or program binary.
function(diads_tests_in_folder)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  set(links ${ARG_LINKS})
  if(NOT DIADS_BUILD_FORMS)
    list(REMOVE_ITEM links diads_forms)
  endif()
  foreach(source IN LISTS tests)
    get_filename_component(name ${source} NAME_WE)
    if(NOT DIADS_BUILD_FORMS)
      file(READ ${source} text)
      if(text MATCHES "/forms/|QApplication|QTEST_MAIN\\(|Widget|QDialog|DIADS_BIN_DIR")
        continue()
      endif()
    endif()
    diads_test(${name} SOURCES ${source} LINKS ${links})
  endforeach()
endfunction()
