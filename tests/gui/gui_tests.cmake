# QTest programs of the desktop program, one per window area, run offscreen.
file(GLOB KIRAN_GUI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_qtest.cpp)
foreach(source ${KIRAN_GUI_TEST_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source} ${CMAKE_CURRENT_LIST_DIR}/gui_test_support.h)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(${name} PRIVATE kiran_gui Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    KIRAN_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    KIRAN_EXAMPLES="${PROJECT_SOURCE_DIR}/examples")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endforeach()
