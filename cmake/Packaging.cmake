# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the
# build folder (scripts/package) writes cueline_<version>_amd64.deb.
# The programs find the editor library by a path relative to their own folder,
# so the package installs under the prefix the tree was configured with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cueline)
set(CPACK_PACKAGE_VENDOR "Cueline")
set(CPACK_PACKAGE_CONTACT "Cueline developers <developers@cueline.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://cueline.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "subtitle editor for SRT and ASS files")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Cueline edits subtitle files in SRT and ASS: lines, start and end times,\n"
    "styles and override tags, with full undo. It reads files in any common\n"
    "character set and saves them in UTF-8, GBK, Big5, GB18030 or UTF-16.\n"
    "A batch tool renames files, re-encodes them as UTF-8, converts between\n"
    "simplified and traditional Chinese and converts SRT and ASS. The window\n"
    "speaks Chinese; cueline convert and cueline info work without one.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # cueline_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps. What they load at run
# time does not show there: cconv reads OpenCC's dictionaries, the editor window
# needs a Qt platform plugin to open at all, a font with Chinese glyphs to show its
# text as more than empty boxes, and Qt's translations for Qt's own dialogs to speak
# Chinese. The burner library (src/burner) links libavfilter, whose Debian build
# carries libass's filter and reaches libx264 through libavcodec: dpkg-shlibdeps
# finds them. fcitx5's Qt module lets its input method type into the window (ibus's
# comes with Qt).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
    "libopencc-data, qt6-qpa-plugins, qt6-translations-l10n, "
    "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fcitx5-frontend-qt6")

# cpack builds only the installed targets (scripts/package builds them first),
# not every test and benchmark of the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

include(CPack)
