# The release zip as a player gets it: exactly its files, velmora.exe in it the program the build
# made (stripped as the release strips it), the README and the licences as the sources hold them,
# and a program that needs no DLL beyond those Windows has. Unpacks it into UNPACKED for
# test_release, which reads the program as Windows does.
#   cmake -DZIP=… -DFILES=… -DPROGRAM=… -DSTRIP=… -DEPOCH=… -DOBJDUMP=… -DSOURCES=… -DFONT_LICENSE=…
#         -DUNPACKED=… -P check_release_zip.cmake
cmake_minimum_required(VERSION 3.25)

set(failures 0)
macro(fail message)
  message(SEND_ERROR "${message}")
  math(EXPR failures "${failures} + 1")
endmacro()

# Exactly the files of the release, at the zip's top level.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${ZIP} OUTPUT_VARIABLE listed
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" listed "${listed}")
string(REPLACE "\n" ";" listed "${listed}")
list(SORT listed)
set(expected ${FILES})
list(SORT expected)
if(NOT listed STREQUAL expected)
  fail("The zip holds [${listed}], not [${expected}]")
endif()

file(REMOVE_RECURSE ${UNPACKED})
file(MAKE_DIRECTORY ${UNPACKED})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP} WORKING_DIRECTORY ${UNPACKED}
                COMMAND_ERROR_IS_FATAL ANY)

# Byte for byte what the build made and the sources hold.
set(stripped ${UNPACKED}.velmora.exe)
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH}
                        ${STRIP} -o ${stripped} ${PROGRAM}
                COMMAND_ERROR_IS_FATAL ANY)
foreach(pair "velmora.exe=${stripped}" "README.txt=${SOURCES}/README.md"
             "LICENSE.txt=${SOURCES}/LICENSE" "LICENSE-AR-PL-UMing.txt=${FONT_LICENSE}")
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 name)
  list(GET pair 1 original)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${UNPACKED}/${name} ${original}
                  RESULT_VARIABLE differ)
  if(differ)
    fail("${name} in the zip differs from ${original}")
  endif()
endforeach()
file(REMOVE ${stripped})

# The DLLs velmora.exe imports: only Windows' own (the C and C++ runtimes are linked in).
execute_process(COMMAND ${OBJDUMP} -p ${UNPACKED}/velmora.exe OUTPUT_VARIABLE headers
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
set(system_dlls advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll
    oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll)
if(NOT imports MATCHES "KERNEL32")
  fail("velmora.exe imports no KERNEL32.dll: its imports were not read (${imports})")
endif()
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls)
    fail("velmora.exe imports ${dll}, which Windows does not have")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures} checks of ${ZIP} failed")
endif()
message(STATUS "${ZIP}: ${listed}; the program as built, importing ${imports}")
