// Writes, as C++, the title-bar logo of every style this Qt offers, as the
// style's pixmap holds it. The deferring style hands these out instead of
// decoding Qt's built-in drawing at each start.
//
// usage: orvana_write_style_pictures <output.cpp>   (on the offscreen platform)
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

void writePixels(std::ostream &out, const QImage &image)
{
    int column = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out << (column == 0 ? "    " : " ");
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X,", static_cast<unsigned>(row[x]));
            out << hex;
            if (++column == 8) {
                out << '\n';
                column = 0;
            }
        }
    }
    if (column != 0)
        out << '\n';
}

// A style plugin names itself; only a plain name goes into the C++ written.
bool plainName(const QString &name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'-' || c == u'_' ||
               c == u'.' || c == u' ';
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
        return 2;
    }

    std::ostringstream arrays;
    std::ostringstream entries;
    int count = 0;
    for (const QString &key : QStyleFactory::keys()) {
        const std::unique_ptr<QStyle> style(QStyleFactory::create(key));
        if (!style)
            continue;
        QStyleOption option;
        option.direction = Qt::LeftToRight;
        const QImage logo = style->standardPixmap(QStyle::SP_TitleBarMenuButton, &option).toImage();
        // Anything else the program leaves to the style to make.
        if (logo.isNull() || logo.depth() != 32 || !plainName(style->name()))
            continue;
        const QByteArray name = style->name().toUtf8();
        arrays << "// " << name.constData() << ": " << logo.width() << 'x' << logo.height()
               << "\nconstexpr std::uint32_t logo" << count << "[] = {\n";
        writePixels(arrays, logo);
        arrays << "};\n\n";
        entries << "        StylePicture{\"" << name.constData() << "\", " << logo.width() << ", "
                << logo.height() << ", static_cast<QImage::Format>(" << int(logo.format())
                << "), logo" << count << "},\n";
        ++count;
    }

    // Written whole beside the output and then moved over it, so that a
    // failed run leaves no half-written file the build would take as current.
    const std::string written = std::string(argv[1]) + ".part";
    std::ofstream out(written, std::ios::trunc);
    out << "// Written by orvana_write_style_pictures from the styles Qt offers; do not edit.\n"
           "#include \"platform/stylepictures.h\"\n\n"
           "#include <array>\n\n"
           "namespace orvana {\n\n"
           "namespace {\n\n"
        << arrays.str()
        << "} // namespace\n\n"
           "std::span<const StylePicture> titleBarLogos()\n{\n"
           "    static constexpr std::array<StylePicture, "
        << count << "> logos{\n"
        << entries.str()
        << "    };\n"
           "    return logos;\n}\n\n"
           "} // namespace orvana\n";
    out.close();
    if (!out || std::rename(written.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
