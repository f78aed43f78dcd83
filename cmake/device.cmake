# The layout of a device folder. The build puts what it makes into the same layout below
# TARVESK_STAGE, where the tests and the benchmark find it.

set(TARVESK_SYSTEM_FOLDER "Windows")
set(TARVESK_PRODUCT_FOLDER "Program Files/Orlent/Tarvesk")
set(TARVESK_STAGE "${PROJECT_BINARY_DIR}/stage")

# Places a program or library in a folder of the device, from where it finds the platform library.
function(tarvesk_deliver target folder)
    file(RELATIVE_PATH to_system "/${folder}" "/${TARVESK_SYSTEM_FOLDER}")
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY "${TARVESK_STAGE}/${folder}"
        LIBRARY_OUTPUT_DIRECTORY "${TARVESK_STAGE}/${folder}"
        INSTALL_RPATH "$ORIGIN/${to_system}"
        BUILD_WITH_INSTALL_RPATH ON)
    install(TARGETS ${target} DESTINATION "${folder}")
endfunction()

install(DIRECTORY DESTINATION Temp)
