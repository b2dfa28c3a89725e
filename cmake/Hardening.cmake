# The hardening Debian's packages are built with (dpkg-buildflags): a stack
# protector, fortified C library calls, format-string checks, and a read-only
# relocation table bound at start. Left out of the sanitizer and fuzz builds,
# whose run-time libraries replace the same calls.
if(CUELINE_SANITIZE OR CUELINE_FUZZ)
    return()
endif()
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                    $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
