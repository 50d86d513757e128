# The printer stream and where the paper goes: a device, a file, a named pipe or
# a CUPS destination (libcups).
find_package(Cups REQUIRED)

target_sources(kit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/printer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_fault.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_destination.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_device_sink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_cups_sink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_memory.cpp
)
target_link_libraries(kit PUBLIC Cups::Cups)

if(OVENCRAFT_TESTS)
  find_package(Threads REQUIRED)

  # A private CUPS daemon whose queues print to a listener of its own, for
  # tests that print through a real spooler.
  add_library(kit_test_cupsd STATIC ${CMAKE_CURRENT_LIST_DIR}/private_cupsd.cpp)
  target_include_directories(kit_test_cupsd PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(kit_test_cupsd PUBLIC Cups::Cups Threads::Threads)

  ovencraft_test(printer_test
    ${CMAKE_CURRENT_LIST_DIR}/printer_stream_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printer_port_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printer_destination_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printer_device_test.cpp
  )
  target_link_libraries(printer_test PRIVATE kit)

  ovencraft_test(printer_cups_test ${CMAKE_CURRENT_LIST_DIR}/printer_cups_test.cpp)
  target_link_libraries(printer_cups_test PRIVATE kit kit_test_cupsd)
endif()
