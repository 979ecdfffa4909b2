cmake_minimum_required(VERSION 3.25)
# Fails when a source file of the widget-free library includes a header of the
# windows' library, or a Qt module other than Qt Core. The core library is
# also compiled without the Gui and Widgets include folders, so a Qt include
# fails its build; this check also catches our own headers that would pull a
# window in only through a path that happens to compile.
# The command line, which the program runs before it loads any window, may
# include the widget-free library's headers and its own only.
include(${LISTS})
set(gui_headers)
foreach(file IN LISTS gui_sources)
    if(file MATCHES "\\.h$")
        list(APPEND gui_headers ${file})
    endif()
endforeach()
set(failures)
foreach(file IN LISTS core_sources cli_sources)
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "\"([^\"]+)\"")
            if(file IN_LIST cli_sources)
                if(NOT CMAKE_MATCH_1 IN_LIST core_sources AND NOT CMAKE_MATCH_1 IN_LIST cli_sources)
                    list(APPEND failures "${file} includes ${CMAKE_MATCH_1}")
                endif()
            elseif(CMAKE_MATCH_1 IN_LIST gui_headers)
                list(APPEND failures "${file} includes ${CMAKE_MATCH_1}")
            endif()
        elseif(line MATCHES "<(Qt(Gui|Widgets|Network|Test)[^>]*|Q(Widget|Painter|Image|Pixmap|Font|Color|Application|GuiApplication)[^>]*)>")
            list(APPEND failures "${file} includes <${CMAKE_MATCH_1}>")
        endif()
    endforeach()
endforeach()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "The widget-free library or the command line includes window code:\n  ${text}")
endif()
list(LENGTH core_sources count)
list(LENGTH cli_sources cli_count)
message(STATUS "${count} files of the widget-free library and ${cli_count} of the command line include no window code")
