# The Gujarati edition's program identity.
set(EDITION_NAME "Gujarati")
set(EDITION_LANGUAGES "Gujarati")
set(EDITION_FUNCTION gujaratiEdition)
set(EDITION_FILE_VERSION 1.1.0.7)
set(EDITION_APP_ID org.example.Orvana.Gujarati)

# How people and package managers know the program: menus show it as
# "Orvana (<title>)", its Debian package carries the package name, and the
# summary is the one line that menus, software centres and the package show.
set(EDITION_TITLE "Gujarati")
set(EDITION_PACKAGE orvana-gujarati)
set(EDITION_SUMMARY "User interface in Gujarati script from 8-bit text")
# The day this version was released, as year-month-day.
set(EDITION_RELEASE_DATE 2026-12-13)
