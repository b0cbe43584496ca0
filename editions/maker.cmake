# Who makes and distributes Orvana. These details appear in the "How to get
# it?" window and in every program's version data; whoever distributes the
# program changes them here and nowhere else. The values below are examples
# (example.org addresses, numbers in a range kept for fiction).
set(ORVANA_MAKER_NAME "Meera Joshi")
set(ORVANA_MAKER_DEPARTMENT "Computer Science Dept.")
set(ORVANA_MAKER_ORGANISATION "Example Institute")
set(ORVANA_MAKER_ADDRESS "12 Example Road, Pune 411000, India")
set(ORVANA_MAKER_TELEPHONE "020-555-0100")
set(ORVANA_MAKER_FAX "020-555-0199")
set(ORVANA_MAKER_EMAIL "orvana@example.org")
set(ORVANA_MAKER_EMAIL_ALT "meera.joshi@example.org")
set(ORVANA_MAKER_NOTICE "I offer this software for free distribution to everyone. Please take no money or gift from anybody for passing it on. If you use it, please send me a postcard or an e-mail.")

# Version data shared by the three programs.
set(ORVANA_VERSION_COMMENTS "This program is only a proof of concept that the user interface of programs can be written in Hindi/Marathi.")
set(ORVANA_VERSION_COPYRIGHT "${ORVANA_MAKER_NAME}, ${ORVANA_MAKER_ADDRESS}")
set(ORVANA_VERSION_TRADEMARKS "Anyone who uses this program is requested to send the author an e-mail or a postcard, and to distribute it freely.")
set(ORVANA_PRODUCT_NAME "Orvana")
