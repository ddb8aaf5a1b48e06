# add_utf16le_file(OUTPUT SOURCE): OUTPUT is SOURCE, a UTF-8 text file, written
# as UTF-16LE with a byte-order mark and CRLF line ends: the form in which the
# Windows profile reader takes an ini file as Unicode on every system language.
# The conversion itself is this file run as a script:
#   cmake -DSOURCE=in.ini -DOUTPUT=out.ini -P utf16le_file.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ ${SOURCE} text)
  string(ASCII 239 187 191 utf8_mark)
  string(REGEX REPLACE "^${utf8_mark}" "" text "${text}")
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  # iconv turns the UTF-8 mark into the UTF-16LE one, and refuses bad UTF-8.
  file(WRITE ${OUTPUT}.utf8 "${utf8_mark}${text}")
  execute_process(COMMAND iconv -f UTF-8 -t UTF-16LE INPUT_FILE ${OUTPUT}.utf8 OUTPUT_FILE ${OUTPUT}
                  RESULT_VARIABLE converted)
  file(REMOVE ${OUTPUT}.utf8)
  if(NOT converted EQUAL 0)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "cannot write ${SOURCE} as UTF-16LE")
  endif()
  return()
endif()

set(KIT_UTF16LE_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
function(add_utf16le_file output source)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${output} -P ${KIT_UTF16LE_SCRIPT}
    DEPENDS ${source} ${KIT_UTF16LE_SCRIPT}
    COMMENT "Writing ${output} as UTF-16LE"
    VERBATIM)
endfunction()
