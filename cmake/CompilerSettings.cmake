# Compiler settings shared by every target of the project.
add_library(sweepwell_cfg INTERFACE)
target_compile_features(sweepwell_cfg INTERFACE cxx_std_20)
target_compile_options(sweepwell_cfg INTERFACE
    -Wall -Wextra -Wold-style-cast -Wnon-virtual-dtor -pedantic)
target_compile_definitions(sweepwell_cfg INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_USE_QSTRINGBUILDER)

if(SWEEPWELL_WERROR)
    target_compile_options(sweepwell_cfg INTERFACE -Werror)
    target_compile_definitions(sweepwell_cfg INTERFACE _GLIBCXX_ASSERTIONS)
endif()

if(SWEEPWELL_SANITIZE)
    target_compile_options(sweepwell_cfg INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(sweepwell_cfg INTERFACE -fsanitize=address,undefined)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()
