#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace orvana {

// Display-font text is a string of 8-bit codes that the display font draws as
// letters of an Indian script. The toolkit stores text as Unicode, so each
// byte travels as the one Latin-1 character of the same value; nothing is ever
// transcoded, and the font alone decides what the byte looks like.
inline QString displayText(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline QString displayText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

// The bytes behind a display-font text. Characters beyond Latin-1 have no
// byte and come back as '?'.
inline QByteArray displayBytes(const QString &text)
{
    return text.toLatin1();
}

// A caption for a push button or menu item, shown as it stands: the toolkit
// would otherwise take '&' as the mark of an access key and hide it.
inline QString literalCaption(const QString &text)
{
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

// Decodes the notation captions are written in: {XX} (two hexadecimal digits
// in braces) is the single byte of that value, every other character is its
// own byte. A brace that does not start a well-formed {XX} stands for itself.
QByteArray decodeByteNotation(std::string_view notation);

} // namespace orvana
