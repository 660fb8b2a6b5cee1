# SPDX-License-Identifier: GPL-3.0-or-later
# What Skelvo's Windows programs need beside them: the Qt libraries, the plug-ins Qt loads from
# the program's folder (the windows platform, the Vista style, the JPEG, GIF and ICO readers) and
# the compiler's runtime. Written as install rules of its own, so that it works with every Qt 6
# from 6.4 on and for a cross build, where windeployqt does not exist.

# skelvo_mingw_runtime_dlls(VARIABLE): the DLLs of MinGW-w64's C++ runtime, as full paths,
# wherever this compiler keeps them.
function(skelvo_mingw_runtime_dlls variable)
    set(dlls)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
            message(FATAL_ERROR "${CMAKE_CXX_COMPILER} knows no ${dll}")
        endif()
        list(APPEND dlls ${path})
    endforeach()
    set(${variable} ${dlls} PARENT_SCOPE)
endfunction()

# skelvo_install_windows_runtime(): the rules, once, for every program installed in bin/.
function(skelvo_install_windows_runtime)
    foreach(library Core Gui Widgets)
        install(FILES $<TARGET_FILE:Qt6::${library}> DESTINATION ${CMAKE_INSTALL_BINDIR})
    endforeach()
    set(plugins
        platforms QWindowsIntegrationPlugin
        styles QWindowsVistaStylePlugin
        imageformats QJpegPlugin
        imageformats QGifPlugin
        imageformats QICOPlugin)
    while(plugins)
        list(POP_FRONT plugins folder plugin)
        if(NOT TARGET Qt6::${plugin})
            message(FATAL_ERROR "Qt has no plug-in ${plugin}, which Skelvo needs on Windows")
        endif()
        install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION ${CMAKE_INSTALL_BINDIR}/${folder})
    endwhile()

    if(MINGW)
        skelvo_mingw_runtime_dlls(dlls)
        install(FILES ${dlls} DESTINATION ${CMAKE_INSTALL_BINDIR})
    else()
        set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
        include(InstallRequiredSystemLibraries)
    endif()
endfunction()
