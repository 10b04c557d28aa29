# Helpers for what the project installs (cmake --install, the Debian package,
# the Mac app bundle). Paths come from GNUInstallDirs.

# sweepwell_install_target(<target>)
# Installs one shipped target where its kind belongs: a program in bin (on
# macOS an app bundle at the top of the prefix, where the disk image shows
# it), a loadable module in lib/sweepwell. One line per shipped target.
function(sweepwell_install_target target)
    install(TARGETS ${target}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        BUNDLE DESTINATION .
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/sweepwell)
endfunction()

# sweepwell_render_logo(<output> <side>)
# Renders resources/logo/AppIcon.svg at build time with the logo renderer
# (src/tools/RenderLogo.cpp) into <output>: a <side> × <side> PNG, or for an
# .icns file a Mac icon with every standard size up to <side>. Targets of the
# calling directory may list <output> among their sources.
function(sweepwell_render_logo output side)
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        # A sanitizer build's renderer must not fail the build over a leak in
        # a system library.
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:sweepwell_render_logo> ${PROJECT_SOURCE_DIR}/resources/logo/AppIcon.svg
            ${output} ${side}
        DEPENDS sweepwell_render_logo ${PROJECT_SOURCE_DIR}/resources/logo/AppIcon.svg
        COMMENT "Rendering the logo into ${output}"
        VERBATIM)
endfunction()
