# cmake -DPROGRAM=<gaugebench.exe> -DOBJDUMP=<objdump> -P CheckImports.cmake
#
# Every DLL that the program imports, and every DLL those import in turn,
# is one of Windows' own (every Windows from 7 on has it in System32) or
# lies beside the program, where the package puts it. Reads the import
# tables with the cross toolchain's objdump.
foreach(var PROGRAM OBJDUMP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckImports.cmake: -D${var}=... is missing")
  endif()
endforeach()

set(windows_dlls advapi32.dll cfgmgr32.dll comdlg32.dll dsound.dll gdi32.dll imm32.dll kernel32.dll msacm32.dll
  msvcrt.dll ole32.dll oleaut32.dll setupapi.dll shell32.dll shlwapi.dll user32.dll version.dll winmm.dll ws2_32.dll)
get_filename_component(folder ${PROGRAM} DIRECTORY)
get_filename_component(name ${PROGRAM} NAME)

set(faults "")
set(read "")
set(pending ${name})
while(pending)
  list(POP_FRONT pending file)
  list(APPEND read ${file})
  execute_process(COMMAND ${OBJDUMP} -p ${folder}/${file} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  string(REGEX MATCHALL "DLL Name: [^\n]+" dll_lines "${headers}")
  if(NOT status EQUAL 0 OR NOT dll_lines)
    list(APPEND faults "${file}: ${OBJDUMP} shows no imported DLL")
  endif()
  foreach(dll_line IN LISTS dll_lines)
    string(REGEX REPLACE "^DLL Name: " "" dll "${dll_line}")
    string(TOLOWER "${dll}" lower)
    list(FIND windows_dlls "${lower}" own)
    if(own GREATER_EQUAL 0)
      continue()
    endif()
    if(NOT EXISTS ${folder}/${dll})
      list(APPEND faults "${file} imports ${dll}, which is neither Windows' own nor beside ${name}")
    else()
      list(FIND read "${dll}" seen)
      list(FIND pending "${dll}" queued)
      if(seen LESS 0 AND queued LESS 0)
        list(APPEND pending ${dll})
      endif()
      message(STATUS "${file} imports ${dll}, beside ${name}")
    endif()
  endforeach()
endwhile()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "CheckImports.cmake:\n  ${text}")
endif()
list(JOIN read ", " names)
message(STATUS "every DLL that ${names} import is Windows' own or beside ${name}")
