# Runs HostBridgeCheck in a JVM with the game library, in a fresh temporary folder
# (where the library keeps its data), then reads back the settings that the host's
# natives stored. Fails on a failed check, on a warning of the JVM's JNI checks and
# on settings other than EXPECTED_SETTINGS.
#
#   cmake -DJAVA=... -DLIBRARY_DIR=... -DCLASS_PATH=... -DHOST=full|without-logEvent
#         -DWORK_DIR=... -DREAD_SETTINGS=... "-DEXPECTED_SETTINGS=KEY=VALUE;..."
#         [-DPRELOAD=LIBRARY:...] -P RunHostBridgeCheck.cmake
#
# PRELOAD names the sanitizer runtimes of a sanitized library. The JVM then keeps its
# own signal handlers, and its allocations, never freed, are not reported as leaks.

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(environment TMPDIR=${WORK_DIR})
if(PRELOAD)
  list(APPEND environment LD_PRELOAD=${PRELOAD}
       "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${environment}
          ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_DIR} -cp ${CLASS_PATH}
          com.harrowdale.game.HostBridgeCheck ${HOST}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "HostBridgeCheck ${HOST} exited with ${result}")
endif()
if(errors MATCHES "WARNING in native method|FATAL ERROR|JNI local refs")
  message(FATAL_ERROR "the JVM's JNI checks found a misuse")
endif()

# The library's data folder is its temporary folder's only one.
file(GLOB stores ${WORK_DIR}/harrowdale-*/settings.db)
list(LENGTH stores count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one settings store in ${WORK_DIR}, found ${count}")
endif()
get_filename_component(data_dir ${stores} DIRECTORY)

set(keys)
set(expected)
foreach(setting IN LISTS EXPECTED_SETTINGS)
  string(REGEX REPLACE "=.*" "" key "${setting}")
  list(APPEND keys ${key})
  string(APPEND expected "${setting}\n")
endforeach()
execute_process(
  COMMAND ${READ_SETTINGS} ${data_dir}/ ${keys}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE settings)
if(NOT result EQUAL 0 OR NOT settings STREQUAL expected)
  message(FATAL_ERROR "stored settings:\n${settings}expected:\n${expected}")
endif()
