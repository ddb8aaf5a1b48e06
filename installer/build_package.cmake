# cmake -DLANGUAGE=en|cn|tw -DARCH=x64|x86 -DVERSION=X.Y.Z -DVOXCONV_KIT=DIR
#       -DFORMATTER_KIT=DIR -DOUTPUT=MSIxx.msi -P build_package.cmake:
# builds one Windows Installer package of the kit with wixl, then gives it the
# texts of its language in the language's code page with msibuild (wixl itself
# writes only ASCII texts correctly).
set(wxs ${CMAKE_CURRENT_LIST_DIR}/voicekit.wxs)

# Per language: Windows language id, code page, help page, and the texts that
# differ from the English ones in voicekit.wxs: the product name, the
# Start-menu folder and its three entries, the recordings' file-type name.
if(LANGUAGE STREQUAL "cn")
  set(language_id 2052)
  set(codepage 936)
  set(help_page helpch.htm)
  set(texts "录音机工具" "录音机工具" "录音转换工具" "磁盘格式化工具" "录音转换工具帮助" "录音文件")
elseif(LANGUAGE STREQUAL "tw")
  set(language_id 1028)
  set(codepage 950)
  set(help_page helpfan.htm)
  set(texts "錄音機工具" "錄音機工具" "錄音轉換工具" "磁碟格式化工具" "錄音轉換工具幫助" "錄音檔案")
elseif(LANGUAGE STREQUAL "en")
  set(language_id 1033)
  set(codepage 1252)
  set(help_page helpen.htm)
  set(texts "")
else()
  message(FATAL_ERROR "unknown package language '${LANGUAGE}'")
endif()

file(REMOVE ${OUTPUT})
# wixl takes its source files only by relative paths.
get_filename_component(work ${OUTPUT} DIRECTORY)
file(RELATIVE_PATH voxconv_kit ${work} ${VOXCONV_KIT})
file(RELATIVE_PATH formatter_kit ${work} ${FORMATTER_KIT})
execute_process(
  COMMAND wixl -a ${ARCH} -D Arch=${ARCH} -D Version=${VERSION} -D LanguageId=${language_id}
          -D Codepage=${codepage} -D HelpPage=${help_page} -D VoxconvKit=${voxconv_kit}
          -D FormatterKit=${formatter_kit} -o ${OUTPUT} ${wxs}
  WORKING_DIRECTORY ${work}
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "wixl could not build ${OUTPUT}")
endif()
if(NOT texts)
  return()
endif()

list(GET texts 0 product)
list(GET texts 1 folder)
list(GET texts 2 converter)
list(GET texts 3 formatter)
list(GET texts 4 help)
list(GET texts 5 recording)
# The code page first, so that the texts are stored in it; the summary's
# platform and language last (wixl writes English there).
if(ARCH STREQUAL "x64")
  set(template "x64;${language_id}")
else()
  set(template "Intel;${language_id}")
endif()
set(idt ${work}/_ForceCodepage-${LANGUAGE}-${ARCH}.idt)
file(WRITE ${idt} "\r\n\r\n${codepage}\t_ForceCodepage\r\n")
execute_process(
  COMMAND msibuild ${OUTPUT} -i ${idt}
          -q "UPDATE Property SET Value = '${product}' WHERE Property = 'ProductName'"
          -q "UPDATE Directory SET DefaultDir = '${folder}' WHERE Directory = 'MENUDIR'"
          -q "UPDATE Shortcut SET Name = '${converter}' WHERE Shortcut = 'converter_shortcut'"
          -q "UPDATE Shortcut SET Name = '${formatter}' WHERE Shortcut = 'formatter_shortcut'"
          -q "UPDATE Shortcut SET Name = '${help}' WHERE Shortcut = 'help_shortcut'"
          -q "UPDATE Registry SET `Value` = '${recording}' WHERE `Key` = 'Software\\Classes\\voicekit.Recording' AND `Name` IS NULL"
          -s "voicekit ${VERSION}" voicekit "${template}"
  RESULT_VARIABLE localized)
file(REMOVE ${idt})
if(NOT localized EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "msibuild could not put the texts of '${LANGUAGE}' into ${OUTPUT}")
endif()
