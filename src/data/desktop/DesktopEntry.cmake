# Writes the desktop entry of the program at PROGRAM into OUTPUT, from the template next to this file.
#   cmake -DPROGRAM=<absolute path> -DOUTPUT=<file> -P DesktopEntry.cmake   (or include() it with both set)
# The path is one quoted argument of Exec: the quoting rule escapes ", `, $ and \, the string rule then doubles every
# backslash, and % is a field code unless doubled.
if(PROGRAM MATCHES "[\r\n]")
  message(FATAL_ERROR "A desktop entry cannot name a program whose path holds a line break: ${PROGRAM}")
endif()
set(kv_exec "${PROGRAM}")
string(REPLACE "\\" "\\\\\\\\" kv_exec "${kv_exec}")
string(REPLACE "\"" "\\\\\"" kv_exec "${kv_exec}")
string(REPLACE "`" "\\\\`" kv_exec "${kv_exec}")
string(REPLACE "$" "\\\\$" kv_exec "${kv_exec}")
string(REPLACE "%" "%%" kv_exec "${kv_exec}")
set(KV_DESKTOP_EXEC "\"${kv_exec}\"")
configure_file("${CMAKE_CURRENT_LIST_DIR}/kestrova-varno.desktop.in" "${OUTPUT}" @ONLY)
