# Fails unless the shared library's dynamic symbol table defines the host's entry
# points and nothing else: JNI_OnLoad and the natives named Java_...
#
#   cmake -DLIBRARY=libharrowdale.so -DNM=nm -P ExportedSymbols.cmake
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${LIBRARY}
                OUTPUT_VARIABLE listing ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list the symbols of ${LIBRARY}: ${error}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(natives 0)
set(hook OFF)
set(others)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^[^ ]+" name "${line}")
  if(name STREQUAL "")
    continue()
  elseif(name STREQUAL "JNI_OnLoad")
    set(hook ON)
  elseif(name MATCHES "^Java_")
    math(EXPR natives "${natives} + 1")
  else()
    list(APPEND others ${name})
  endif()
endforeach()

if(others)
  list(LENGTH others count)
  list(SUBLIST others 0 20 shown)
  list(JOIN shown "\n  " shown)
  message(FATAL_ERROR "${LIBRARY} exports ${count} symbols besides the host's entry points, among them:\n  ${shown}")
endif()
if(NOT hook OR natives EQUAL 0)
  message(FATAL_ERROR "${LIBRARY} lacks JNI_OnLoad or its natives (${natives} found)")
endif()
message(STATUS "${LIBRARY} exports JNI_OnLoad and ${natives} natives, nothing else")
