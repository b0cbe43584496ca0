#include "reading/displayreading.h"
#include "reading/displaytyping.h"
#include "testdata.h"

#include <QStringList>
#include <QTest>

#include <random>
#include <string>

using namespace orvana;

Q_DECLARE_METATYPE(orvana::Script)

namespace {

// The runs as the rows write them: "keys:" and the bytes in the data files'
// {XX} notation, or "kept:" and the characters kept.
QStringList runsOf(const QString &text, Script script)
{
    QStringList runs;
    for (const TypedRun &run : typeDisplayText(text.toStdU16String(), script)) {
        if (run.kind == TypedRun::Kind::Kept) {
            runs << QStringLiteral("kept:") + QString::fromStdU16String(run.text);
            continue;
        }
        QString keys = QStringLiteral("keys:");
        for (const char byte : run.bytes) {
            const auto value = static_cast<unsigned char>(byte);
            keys += value < 0x80 && value != '{'
                        ? QString(QChar(value))
                        : QStringLiteral("{%1}").arg(value, 2, 16, QChar(u'0')).toUpper();
        }
        runs << keys;
    }
    return runs;
}

QString read(const std::string &bytes, Script script)
{
    return QString::fromStdU16String(readDisplayText(bytes, script));
}

// The letters and signs each display font has keys for, written out here
// rather than taken from the layouts, to make random well-formed syllables.
struct Alphabet
{
    Script script;
    QString consonants;
    QString nukta;
    QString virama;
    QString vowelSigns;
    QString marks;
    QString vowels;
};

const Alphabet alphabets[] = {
    {Script::Devanagari,
     QStringLiteral("कखगघङचछजझञटठडढणतथदधनपफबभमयरलळवशषसह\u0929\u0931\u0958\u095B\u095E"),
     QStringLiteral("\u093C"), QStringLiteral("\u094D"), QStringLiteral("ािीुूृॄेैॅॉोौ"),
     QStringLiteral("ंँः"), QStringLiteral("अआइईउऊऋॠऌऍएऐऑओऔ")},
    {Script::Gurmukhi,
     QStringLiteral("ਸਹਕਖਗਘਙਚਛਜਝਞਟਠਡਢਣਤਥਦਧਨਪਫਬਭਮਯਰਲਵੜ\u0A36\u0A59\u0A5A\u0A5B\u0A5E\u0A33"),
     QStringLiteral("\u0A3C"), QStringLiteral("\u0A4D"), QStringLiteral("ਾਿੀੁੂੇੈੋੌ"), QStringLiteral("ਂੰੱਃ"),
     QStringLiteral("ਅਆਇਈਉਊਏਐਓਔੲੳ")},
    {Script::Gujarati, QStringLiteral("કખગઘઙચછજઝઞટઠડઢણતથદધનપફબભમયરલળવશષસહ"),
     QStringLiteral("\u0ABC"), QStringLiteral("\u0ACD"), QStringLiteral("ાિીુૂૃૄેૈૅૉોૌ"),
     QStringLiteral("ંઁઃ"), QStringLiteral("અઆઇઈઉઊઋૠઌઍએઐઑઓઔ")},
};

// A syllable the script's rules allow: consonants (each perhaps with its
// nukta) joined by viramas, then a virama, or a vowel sign and marks; or an
// independent vowel and marks. A consonant spelt with its nukta precomposed
// stays so: the typist takes either spelling.
QString wellFormedSyllable(const Alphabet &alphabet, std::mt19937 &random)
{
    const auto pick = [&](const QString &from) {
        return from[std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random)];
    };
    const auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    QString syllable;
    if (chance(15)) {
        syllable += pick(alphabet.vowels);
    } else {
        for (int count = std::uniform_int_distribution<int>(1, 3)(random); count > 0; --count) {
            if (!syllable.isEmpty())
                syllable += alphabet.virama;
            const QChar consonant = pick(alphabet.consonants);
            syllable += consonant;
            if (consonant.decomposition().isEmpty() && chance(10))
                syllable += alphabet.nukta;
        }
        if (chance(10))
            return syllable + alphabet.virama;
        if (chance(70))
            syllable += pick(alphabet.vowelSigns);
    }
    if (chance(20))
        syllable += pick(alphabet.marks);
    return syllable;
}

} // namespace

// The typist: Unicode text typed with the display fonts' keys, the inverse
// of the reader.
class TestDisplayTyping : public QObject
{
    Q_OBJECT

private slots:
    void typesAsATypistWould_data();
    void typesAsATypistWould();
    void typedCaptionsReadBack_data();
    void typedCaptionsReadBack();
    void wellFormedTextReadsBack_data();
    void wellFormedTextReadsBack();
    void anyTextKeepsWhatItCannotType_data();
    void anyTextKeepsWhatItCannotType();
    void oneTypistTypesTextAfterText_data();
    void oneTypistTypesTextAfterText();
};

void TestDisplayTyping::typesAsATypistWould_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("runs");
    const auto row = [](const char *name, Script script, const char *text, QStringList runs) {
        QTest::newRow(name) << script << QString::fromUtf8(text) << runs;
    };
    const auto keys = [](const char *bytes) {
        return QStringList{QStringLiteral("keys:") + QString::fromUtf8(bytes)};
    };

    row("devanagari half + stem", Script::Devanagari, "भारत", keys("Baart"));
    row("devanagari short i before a cluster", Script::Devanagari, "स्थिति", keys("isqait"));
    row("devanagari reph after the syllable", Script::Devanagari, "कीर्ति", keys("kIit-"));
    row("devanagari reph after a full letter", Script::Devanagari, "धर्म", keys("Qama-"));
    // The ra-phala drawn for a letter with a stem, and for a rounded one.
    row("devanagari ra-phala under a stem", Script::Devanagari, "ग्राम", keys("ga`ama"));
    row("devanagari ra-phala under a rounded letter", Script::Devanagari, "ट्रेन", keys("T^ona"));
    row("devanagari conjunct key", Script::Devanagari, "श्री", keys("{A9}I"));
    row("devanagari half before a conjunct key", Script::Devanagari, "स्त्री", keys("s{A8}I"));
    row("devanagari conjunct key with its vowel sign", Script::Devanagari, "कृपा", keys("{CC}pa"));
    row("devanagari ligature for RA + U", Script::Devanagari, "रुपया", keys("#pyaa"));
    // The font's own glyph for a nukta letter, however the text spells it.
    row("devanagari nukta letter", Script::Devanagari, "ज़रा", keys("{CF}ra"));
    row("devanagari nukta letter precomposed", Script::Devanagari, "\u095Bरा", keys("{CF}ra"));
    row("devanagari nukta on a half letter", Script::Devanagari, "ख़्याल", keys("{A5},yaala"));
    row("devanagari nukta on a half letter before short i", Script::Devanagari, "फ़्लिप",
        keys("iF,lap"));
    row("devanagari visible virama with no conjunct", Script::Devanagari, "उद्घाटन",
        keys("]d|GaaTna"));
    row("devanagari eyelash RA", Script::Devanagari, "ऱ्या", keys("r,|yaa"));
    row("devanagari short i after a visible virama", Script::Devanagari, "र्ट्पि", keys("T-|ip"));
    row("devanagari virama at the end", Script::Devanagari, "जगत्", keys("jagat|"));
    row("devanagari anusvara after the E sign", Script::Devanagari, "में", keys("maoM"));
    row("devanagari candrabindu after the E sign", Script::Devanagari, "सेँ", keys("sao{D5}"));
    row("devanagari candrabindu", Script::Devanagari, "माँ", keys("maaV"));
    row("devanagari independent vowel and mark", Script::Devanagari, "आं", keys("{C0}M"));
    row("devanagari punctuation", Script::Devanagari, "है।, ठीक.", keys("hO.{CA} zIk{B7}"));
    row("gurmukhi subjoined RA", Script::Gurmukhi, "ਟ੍ਰੇਨ", keys("TRon"));
    row("gurmukhi conjunct key", Script::Gurmukhi, "ਪ੍ਰੇਮ", keys("{AB}om"));
    row("gurmukhi conjunct key with short i", Script::Gurmukhi, "ਕ੍ਰਿਪਾ", keys("{CC}pa"));
    row("gurmukhi tippi and addak", Script::Gurmukhi, "ਪੰਜਾਬ ਪੱਕਾ", keys("pMjab pwka"));
    row("gurmukhi nukta letter", Script::Gurmukhi, "ਸ਼ਹਿਰ", keys("Sihr"));
    row("gujarati half + stem", Script::Gujarati, "સાથ", keys("saaqa"));
    row("gujarati halves before a full letter", Script::Gujarati, "કમ્પ્યૂટર", keys("kmPyaUTr"));
    row("gujarati reph", Script::Gujarati, "ધર્મ", keys("Qama-"));

    // What the layout cannot draw is kept whole, by syllable.
    const auto runs = [](std::initializer_list<const char *> parts) {
        QStringList list;
        for (const char *part : parts)
            list << QString::fromUtf8(part);
        return list;
    };
    row("latin letters kept", Script::Devanagari, "Hi, मित्र",
        runs({"kept:Hi", "keys:{CA} ima{A8}"}));
    row("a sign with no key keeps its syllable", Script::Devanagari, "कॊई",
        runs({"kept:कॊ", "keys:{7B}"}));
    row("another script kept", Script::Gurmukhi, "ਕਿ हिंदी", runs({"keys:ik ", "kept:हिंदी"}));
    row("vowel sign on an independent vowel kept", Script::Devanagari, "अाम",
        runs({"kept:अा", "keys:ma"}));
    row("short i before its letter kept", Script::Devanagari, "िक", runs({"kept:ि", "keys:k"}));
    row("nukta after a vowel sign kept", Script::Devanagari, "पढी़", runs({"keys:p", "kept:ढी़"}));
    // The joiners are kept on their own; the half letter before the zero width
    // joiner, the visible virama before the non-joiner.
    row("half letter before the joiner", Script::Devanagari, "क्\u200Dष",
        runs({"keys:{A4}", "kept:\u200D", "keys:&a"}));
    row("visible virama before the non-joiner", Script::Devanagari, "क्\u200Cष",
        runs({"keys:k|", "kept:\u200C", "keys:&a"}));
}

void TestDisplayTyping::typesAsATypistWould()
{
    QFETCH(Script, script);
    QFETCH(QString, text);
    QFETCH(QStringList, runs);
    QCOMPARE(runsOf(text, script), runs);
}

void TestDisplayTyping::typedCaptionsReadBack_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("reading");
    for (const testdata::Caption &caption :
         testdata::captionsOf(QStringLiteral(ORVANA_TEST_DATA "/display-text.tsv"))) {
        for (const ScriptName &entry : allScripts) {
            if (caption.edition ==
                QLatin1StringView(entry.name.data(), qsizetype(entry.name.size())))
                QTest::newRow(qPrintable(caption.name)) << entry.script << caption.reading;
        }
    }
}

// Every caption's reading, typed again, reads as it did: the runs of bytes
// read as their texts, and what is kept (where a caption's reading breaks the
// script's spelling) is read as it is.
void TestDisplayTyping::typedCaptionsReadBack()
{
    QFETCH(Script, script);
    QFETCH(QString, reading);
    QString readBack;
    for (const TypedRun &run : typeDisplayText(reading.toStdU16String(), script)) {
        readBack += run.kind == TypedRun::Kind::DisplayBytes ? read(run.bytes, script)
                                                             : QString::fromStdU16String(run.text);
    }
    QCOMPARE(readBack, reading);
}

void TestDisplayTyping::wellFormedTextReadsBack_data()
{
    QTest::addColumn<Script>("script");
    for (const ScriptName &entry : allScripts)
        QTest::newRow(std::string(entry.name).c_str()) << entry.script;
}

// Random words of well-formed syllables, each letter and sign one the font
// has a key for, are typed whole and read back as the text in NFC (Qt's
// normalisation, not the reader's own).
void TestDisplayTyping::wellFormedTextReadsBack()
{
    QFETCH(Script, script);
    const Alphabet *alphabet = nullptr;
    for (const Alphabet &candidate : alphabets) {
        if (candidate.script == script)
            alphabet = &candidate;
    }
    QVERIFY(alphabet);
    std::mt19937 random(20240612u);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int count = std::uniform_int_distribution<int>(1, 4)(random); count > 0; --count)
            text += wellFormedSyllable(*alphabet, random);
        const std::vector<TypedRun> runs = typeDisplayText(text.toStdU16String(), script);
        QVERIFY2(runs.size() == 1 && runs[0].kind == TypedRun::Kind::DisplayBytes,
                 qPrintable(text));
        QCOMPARE(read(runs[0].bytes, script), text.normalized(QString::NormalizationForm_C));
    }
}

void TestDisplayTyping::anyTextKeepsWhatItCannotType_data()
{
    wellFormedTextReadsBack_data();
}

// Any text at all, the script's letters and marks in any order, joiners,
// other scripts and Latin: the runs are the text, alternate in kind, and
// each run of bytes reads as its text in NFC.
void TestDisplayTyping::anyTextKeepsWhatItCannotType()
{
    QFETCH(Script, script);
    QString pool = QStringLiteral(" a,.1\u200C\u200D\u00E9\u0995\u09BE");
    for (const Alphabet &alphabet : alphabets) {
        pool += alphabet.consonants + alphabet.nukta + alphabet.virama + alphabet.vowelSigns +
                alphabet.marks + alphabet.vowels;
    }
    std::mt19937 random(20240613u);
    std::uniform_int_distribution<qsizetype> character(0, pool.size() - 1);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int count = std::uniform_int_distribution<int>(1, 12)(random); count > 0; --count)
            text += pool[character(random)];
        const std::vector<TypedRun> runs = typeDisplayText(text.toStdU16String(), script);
        QString joined;
        for (std::size_t index = 0; index < runs.size(); ++index) {
            const TypedRun &run = runs[index];
            const QString runText = QString::fromStdU16String(run.text);
            joined += runText;
            QVERIFY2(!runText.isEmpty(), qPrintable(text));
            QVERIFY2(index == 0 || runs[index - 1].kind != run.kind, qPrintable(text));
            if (run.kind == TypedRun::Kind::DisplayBytes) {
                QVERIFY2(read(run.bytes, script) ==
                             runText.normalized(QString::NormalizationForm_C),
                         qPrintable(text));
            } else {
                QVERIFY2(run.bytes.empty(), qPrintable(text));
            }
        }
        QCOMPARE(joined, text);
    }
}

void TestDisplayTyping::oneTypistTypesTextAfterText_data()
{
    wellFormedTextReadsBack_data();
}

// A typist kept from text to text, filling the same runs again, types each
// as a new one would: nothing of a longer text before it (more runs, longer
// runs, a reph or a virama at its end) stays behind.
void TestDisplayTyping::oneTypistTypesTextAfterText()
{
    QFETCH(Script, script);
    QString pool = QStringLiteral(" a,\u200D");
    for (const Alphabet &alphabet : alphabets) {
        if (alphabet.script == script) {
            pool += alphabet.consonants + alphabet.nukta + alphabet.virama + alphabet.virama +
                    alphabet.vowelSigns + alphabet.marks + alphabet.vowels;
        }
    }
    std::mt19937 random(20240616u);
    std::uniform_int_distribution<qsizetype> character(0, pool.size() - 1);
    DisplayTypist typist(script);
    std::vector<TypedRun> runs;
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int count = std::uniform_int_distribution<int>(0, 16)(random); count > 0; --count)
            text += pool[character(random)];
        typist.type(text.toStdU16String(), runs);
        const std::vector<TypedRun> alone = typeDisplayText(text.toStdU16String(), script);
        QVERIFY2(runs.size() == alone.size(), qPrintable(text));
        for (std::size_t index = 0; index < runs.size(); ++index) {
            QVERIFY2(runs[index].kind == alone[index].kind, qPrintable(text));
            QVERIFY2(runs[index].bytes == alone[index].bytes, qPrintable(text));
            QVERIFY2(runs[index].text == alone[index].text, qPrintable(text));
        }
    }
}

QTEST_APPLESS_MAIN(TestDisplayTyping)
#include "tst_displaytyping.moc"
