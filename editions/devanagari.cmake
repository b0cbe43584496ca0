# The Devanagari edition's program identity.
set(EDITION_NAME "Devanagari")
set(EDITION_LANGUAGES "Hindi, Marathi")
set(EDITION_FUNCTION devanagariEdition)
set(EDITION_FILE_VERSION 1.1.0.5)
set(EDITION_APP_ID org.example.Orvana.Hindi)

# How people and package managers know the program: menus show it as
# "Orvana (<title>)", its Debian package carries the package name, and the
# summary is the one line that menus, software centres and the package show.
set(EDITION_TITLE "Hindi")
set(EDITION_PACKAGE orvana-hindi)
set(EDITION_SUMMARY "User interface in Devanagari script from 8-bit text")
# The day this version was released, as year-month-day.
set(EDITION_RELEASE_DATE 2026-12-13)
