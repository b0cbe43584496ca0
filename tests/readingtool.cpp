// The reader's normal forms on the command line, for the checks written in
// Python (tests/reading/): it reads lines of UTF-8 text on its standard input
// and writes one line of output for each.
//
//   readingtool compose       each line in NFC, as the reader makes it
//   readingtool decompose     each line decomposed, as the typist matches it

#include "reading/normalforms.h"

#include <QString>

#include <cstdio>
#include <iostream>
#include <string>

using namespace orvana;

namespace {

std::u16string fromUtf8(const std::string &line)
{
    return QString::fromUtf8(line).toStdU16String();
}

std::string toUtf8(const std::u16string &text)
{
    return QString::fromStdU16String(text).toUtf8().toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc != 2 || (mode != "compose" && mode != "decompose")) {
        std::fprintf(stderr, "usage: readingtool compose | decompose\n");
        return 2;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::u16string text = fromUtf8(line);
        std::cout << toUtf8(mode == "compose" ? composedIndic(text) : decomposedIndic(text))
                  << '\n';
    }
    return 0;
}
