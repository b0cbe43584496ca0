// The typist, the reader and the normal forms on the command line, for the
// checks written in Python (tests/reading/): it reads lines of UTF-8 text on
// its standard input and writes one line of output for each.
//
//   readingtool type SCRIPT   each line typed in the script's display font:
//                             a JSON object with the runs (kind, bytes in
//                             hex, text) and the reading of each run of bytes
//   readingtool compose       each line in NFC, as the reader makes it
//   readingtool decompose     each line decomposed, as the typist matches it

#include "reading/displayreading.h"
#include "reading/displaytyping.h"
#include "reading/normalforms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

using namespace orvana;

namespace {

std::optional<Script> scriptNamed(std::string_view name)
{
    for (const ScriptName &entry : allScripts) {
        if (entry.name == name)
            return entry.script;
    }
    return std::nullopt;
}

std::u16string fromUtf8(const std::string &line)
{
    return QString::fromUtf8(line).toStdU16String();
}

std::string toUtf8(const std::u16string &text)
{
    return QString::fromStdU16String(text).toUtf8().toStdString();
}

QJsonObject typed(const std::u16string &text, Script script)
{
    QJsonArray runs;
    for (const TypedRun &run : typeDisplayText(text, script)) {
        const bool bytes = run.kind == TypedRun::Kind::DisplayBytes;
        QJsonObject entry{
            {"kind", bytes ? "bytes" : "kept"},
            {"text", QString::fromStdU16String(run.text)},
        };
        if (bytes) {
            entry["bytes"] = QString::fromLatin1(
                QByteArray(run.bytes.data(), static_cast<qsizetype>(run.bytes.size())).toHex());
            entry["reading"] = QString::fromStdU16String(readDisplayText(run.bytes, script));
        }
        runs.append(entry);
    }
    return QJsonObject{{"runs", runs}};
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    std::optional<Script> script;
    if (mode == "type" && argc == 3)
        script = scriptNamed(argv[2]);
    if (!(script || (argc == 2 && (mode == "compose" || mode == "decompose")))) {
        std::fprintf(stderr, "usage: readingtool type SCRIPT | compose | decompose\n");
        return 2;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::u16string text = fromUtf8(line);
        if (script)
            std::cout
                << QJsonDocument(typed(text, *script)).toJson(QJsonDocument::Compact).toStdString();
        else if (mode == "compose")
            std::cout << toUtf8(composedIndic(text));
        else
            std::cout << toUtf8(decomposedIndic(text));
        std::cout << '\n';
    }
    return 0;
}
