#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Reading the tests' tab-separated data files.
namespace testdata {

// The tests' own reading of the {XX} byte notation the data files write
// captions in, kept apart from the program's so that a fault there cannot
// hide itself.
inline QByteArray bytesOf(const QString &notation)
{
    static const QRegularExpression escape(QStringLiteral("\\{([0-9A-Fa-f]{2})\\}"));
    QByteArray bytes;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : escape.globalMatch(notation)) {
        bytes += notation.mid(from, match.capturedStart() - from).toLatin1();
        bytes += char(match.captured(1).toInt(nullptr, 16));
        from = match.capturedEnd();
    }
    return bytes + notation.mid(from).toLatin1();
}

// The data rows of a tab-separated file, without comment lines and the column
// header. A file that cannot be read stops the test program.
inline QList<QStringList> rowsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("Cannot read %s", qPrintable(path));
    QList<QStringList> rows;
    bool headerSeen = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).remove(u'\n');
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (headerSeen)
            rows.append(line.split(u'\t'));
        headerSeen = true;
    }
    return rows;
}

// One row of the caption file (tests/data/display-text.tsv): its edition, its
// name edition/window/control, the bytes it stores and the reading they draw.
struct Caption
{
    QString edition;
    QString name;
    QByteArray bytes;
    QString reading;
};

// Every row of the caption file at path. A row without its five columns
// stops the test program.
inline QList<Caption> captionsOf(const QString &path)
{
    QList<Caption> captions;
    for (const QStringList &row : rowsOf(path)) {
        if (row.size() != 5)
            qFatal("%s: a row has %d columns, not 5", qPrintable(path), int(row.size()));
        captions.append({row[0], row.mid(0, 3).join(u'/'), bytesOf(row[3]), row[4]});
    }
    return captions;
}

} // namespace testdata
