# The Gurmukhi edition's program identity.
set(EDITION_NAME "Gurmukhi")
set(EDITION_LANGUAGES "Punjabi")
set(EDITION_FUNCTION gurmukhiEdition)
set(EDITION_FILE_VERSION 1.1.0.9)
set(EDITION_APP_ID org.example.Orvana.Punjabi)

# How people and package managers know the program: menus show it as
# "Orvana (<title>)", its Debian package carries the package name, and the
# summary is the one line that menus, software centres and the package show.
set(EDITION_TITLE "Punjabi")
set(EDITION_PACKAGE orvana-punjabi)
set(EDITION_SUMMARY "User interface in Gurmukhi script from 8-bit text")
# The day this version was released, as year-month-day.
set(EDITION_RELEASE_DATE 2026-12-13)
