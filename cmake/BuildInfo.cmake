# Writes the build-info values header (run as a script at every build):
#   cmake -DSOURCE_DIR=<dir> -DOUTPUT=<header> -DVERSION=<x.y.z> -DAPP_ID=<id>
#         -P BuildInfo.cmake
# The revision is the checked-out git commit, with "-dirty" when tracked files
# have uncommitted changes. It is empty when the sources are not a git
# checkout of their own (a source tarball, also one unpacked inside some
# other repository) or git is missing. The header is rewritten only when a
# value changed, so an unchanged build recompiles nothing.
set(revision "")
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --show-toplevel
        OUTPUT_VARIABLE toplevel OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed)
        file(REAL_PATH "${toplevel}" toplevel)
        file(REAL_PATH "${SOURCE_DIR}" source)
    endif()
    if(NOT failed AND toplevel STREQUAL source)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
            OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE failed ERROR_QUIET)
        if(failed)
            set(revision "")
        else()
            execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain
                    --untracked-files=no
                OUTPUT_VARIABLE changes RESULT_VARIABLE failed ERROR_QUIET)
            if(NOT failed AND NOT changes STREQUAL "")
                string(APPEND revision "-dirty")
            endif()
        endif()
    endif()
endif()

file(CONFIGURE OUTPUT ${OUTPUT} CONTENT [[
// Generated at build time by cmake/BuildInfo.cmake; do not edit.
#pragma once

namespace BuildInfoValues {
inline constexpr char applicationId[] = "@APP_ID@";
inline constexpr char version[] = "@VERSION@";
inline constexpr char revision[] = "@revision@";
} // namespace BuildInfoValues
]] @ONLY)
