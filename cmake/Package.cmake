# A Debian package of what cmake/Install.cmake installs, below /usr: scripts/package.sh builds
# vortema_<version>_<arch>.deb with CPack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortema)
set(CPACK_PACKAGE_VENDOR Vortema)
set(CPACK_PACKAGE_CONTACT "Vortema developers <dev@vortema.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated geometric constructions of a cosmological model")
set(CPACK_PACKAGE_DESCRIPTION
    "Vortema draws, step by step, the geometric constructions of a cosmological
model of the creation of the universe: spirals of eccentric circles,
propagating waves and more. Each figure is built from a handful of parameters
typed into a panel; Play, Stop, Avanti and Indietro pace the drawing while its
computed values scroll in a list. The window speaks Italian.

vortema-render draws the same figures without a display, into PNG pictures,
lists of values and traces of every drawing call.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build tree; the package gets lean binaries.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# The libraries the binaries link come from dpkg-shlibdeps (dpkg-dev). Qt loads its window
# system plugins at run time, so those are named here. The Italian texts of Qt's standard
# buttons ("Sì", "No") are recommended; the native Wayland plugin only suggested, as it brings
# Qt Quick along and Qt runs on X11 (XWayland) without it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)
