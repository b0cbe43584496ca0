/*
 * Checks which request orvana::commandLineRequest reports for a command line: Run, ShowHelp or
 * ShowVersion. Each data row lists the arguments after the program name, and request turns them
 * into a C-style argc and argv before comparing. The rows cover toolkit options passing through,
 * the first of two options winning, "--" ending the options, and near spellings that must not
 * match.
 */
#include "app/commandline.h"

#include <QStringList>
#include <QTest>

#include <vector>

using orvana::CommandLineRequest;

// Lets CommandLineRequest serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(CommandLineRequest)

// Which of the program's own options a command line asks for; everything
// else belongs to the toolkit.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void request_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLineRequest>("expected");
        QTest::newRow("nothing") << QStringList{} << CommandLineRequest::Run;
        QTest::newRow("toolkit options")
            << QStringList{"-platform", "offscreen"} << CommandLineRequest::Run;
        QTest::newRow("help") << QStringList{"--help"} << CommandLineRequest::ShowHelp;
        QTest::newRow("version") << QStringList{"--version"} << CommandLineRequest::ShowVersion;
        QTest::newRow("after toolkit options") << QStringList{"-platform", "offscreen", "--version"}
                                               << CommandLineRequest::ShowVersion;
        QTest::newRow("first one wins")
            << QStringList{"--version", "--help"} << CommandLineRequest::ShowVersion;
        QTest::newRow("first one wins, other order")
            << QStringList{"--help", "--version"} << CommandLineRequest::ShowHelp;
        QTest::newRow("after the end of options")
            << QStringList{"--", "--help"} << CommandLineRequest::Run;
        QTest::newRow("longer word") << QStringList{"--helpful"} << CommandLineRequest::Run;
        QTest::newRow("single dash") << QStringList{"-version"} << CommandLineRequest::Run;
    }

    void request()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLineRequest, expected);
        // Holds the UTF-8 bytes for the whole call, and puts a program name in argv[0] so that the
        // arguments under test start at index 1.
        std::vector<QByteArray> storage{"demo_hindi"};
        for (const QString &argument : arguments)
            storage.push_back(argument.toUtf8());
        std::vector<const char *> argv;
        for (const QByteArray &argument : storage)
            argv.push_back(argument.constData());
        QCOMPARE(orvana::commandLineRequest(int(argv.size()), argv.data()), expected);
    }
};

// No application object is made, because the parser is handed the raw argv directly.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
