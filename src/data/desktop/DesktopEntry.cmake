# Writes the desktop entry of the program at PROGRAM into OUTPUT, from the template next to this file.
#   cmake -DPROGRAM=<absolute path> -DOUTPUT=<file> -P DesktopEntry.cmake   (or include() it with both set)
# The path is one argument of Exec. It is quoted when it holds a character the Exec rules reserve (a blank, a quote,
# a backslash, a shell character): the quoting rule escapes ", `, $ and \, the string rule then doubles every
# backslash. A plain path stays bare, since the generic xdg-open (xdg-utils 1.1) cannot read a quoted one. % is a
# field code unless doubled.
if(PROGRAM MATCHES "[\r\n]")
  message(FATAL_ERROR "A desktop entry cannot name a program whose path holds a line break: ${PROGRAM}")
endif()
set(kv_exec "${PROGRAM}")
if(kv_exec MATCHES "[ \t\"'\\\\<>~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\\\\\" kv_exec "${kv_exec}")
  string(REPLACE "\"" "\\\\\"" kv_exec "${kv_exec}")
  string(REPLACE "`" "\\\\`" kv_exec "${kv_exec}")
  string(REPLACE "$" "\\\\$" kv_exec "${kv_exec}")
  set(kv_exec "\"${kv_exec}\"")
endif()
string(REPLACE "%" "%%" KV_DESKTOP_EXEC "${kv_exec}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/kestrova-varno.desktop.in" "${OUTPUT}" @ONLY)
