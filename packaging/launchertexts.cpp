// The words a launcher shows for one edition's program in the edition's own
// script, read from the program's captions: the build runs it on Linux and
// packaging/render.py puts its output into the desktop entry and the
// AppStream metainfo beside the English texts.
//
//   launchertexts OUTPUT.json
//
// writes {"name": "..."}: each launcher field that a caption of the program
// says, as the caption reads in Unicode (the reader that screen readers hear
// the captions through). A field that no caption says is left out, and the
// launcher keeps its English text there. The edition is the one whose data
// the tool is linked with (ORVANA_EDITION_DATA, a function like
// devanagariEdition), exactly as a program is.

#include "controls/controlset.h"
#include "controls/displaytext.h"
#include "editions/edition.h"
#include "editions/referencedesign.h"
#include "reading/displayreading.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace orvana {
const Edition &ORVANA_EDITION_DATA();
}

using namespace orvana;

namespace {

// A launcher field and the main window's control whose caption says it. The
// title at the top of the main window ("Orvana's convenience") is what the
// program calls itself. No caption says what the summary says (a user
// interface in the script from 8-bit text), so the summary has no row.
struct LauncherField
{
    std::string_view field;
    std::string_view control;
};
constexpr std::array<LauncherField, 1> launcherFields{{
    {"name", "Label2"},
}};

// A launcher's text is one line, without the blanks a caption is padded with.
QString readingOf(std::string_view caption, Script script)
{
    const QByteArray bytes = decodeByteNotation(caption);
    return QString::fromStdU16String(
               readDisplayText(
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                   script))
        .simplified();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: launchertexts OUTPUT.json\n");
        return 2;
    }
    const Edition &edition = ORVANA_EDITION_DATA();
    const std::vector<ControlDesign> mainWindow =
        applyChanges(reference::mainWindow(), edition.mainWindow);
    QJsonObject texts;
    for (const LauncherField &entry : launcherFields) {
        const auto control =
            std::find_if(mainWindow.begin(), mainWindow.end(),
                         [&](const ControlDesign &c) { return c.name == entry.control; });
        if (control == mainWindow.end() || !control->font ||
            control->font->face != FontFace::Display) {
            std::fprintf(stderr,
                         "launchertexts: the main window has no display-font caption %.*s\n",
                         static_cast<int>(entry.control.size()), entry.control.data());
            return 1;
        }
        texts[QString::fromLatin1(entry.field)] = readingOf(control->caption, edition.script);
    }
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(QJsonDocument(texts).toJson()) < 0) {
        std::fprintf(stderr, "launchertexts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
