# Unpacks the Debian package into a temporary root and checks what it holds:
# the program answers --version with the build's version, the menu entry,
# icons and metainfo lie in their standard places, and the control file
# declares the Qt libraries it needs.
#   cmake -DDEB_DIR=... -DROOT=... -DVERSION=... -P unpackedversion.cmake
file(GLOB debs "${DEB_DIR}/brevano_${VERSION}-1_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "attesi un pacchetto brevano_${VERSION}-1_*.deb in ${DEB_DIR}, trovati ${count}: ${debs}")
endif()
file(REMOVE_RECURSE "${ROOT}")
file(MAKE_DIRECTORY "${ROOT}")
execute_process(COMMAND dpkg-deb -x ${debs} ${ROOT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x ${debs}: ${rc}")
endif()

set(id org.brevano.Brevano)
foreach(f usr/bin/brevano
          usr/share/applications/${id}.desktop
          usr/share/metainfo/${id}.metainfo.xml
          usr/share/icons/hicolor/scalable/apps/${id}.svg
          usr/share/icons/hicolor/16x16/apps/${id}.png
          usr/share/icons/hicolor/48x48/apps/${id}.png
          usr/share/icons/hicolor/256x256/apps/${id}.png
          usr/share/doc/brevano/copyright
          usr/share/doc/brevano/changelog.Debian.gz)
  if(NOT EXISTS "${ROOT}/${f}")
    message(FATAL_ERROR "manca /${f} nel pacchetto")
  endif()
endforeach()

execute_process(COMMAND ${ROOT}/usr/bin/brevano --version
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "Brevano ${VERSION}")
  message(FATAL_ERROR "brevano --version: stato ${rc}, uscita \"${out}\", errori \"${err}\"")
endif()

execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE rc)
foreach(p libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6printsupport6)
  if(NOT depends MATCHES "(^|[ ,])${p}( |,|$)")
    message(FATAL_ERROR "Depends senza ${p}: ${depends}")
  endif()
endforeach()
message(STATUS "${out}; Depends: ${depends}")
