/*
 * Tests loading the font configuration through two environment settings of FONTCONFIG_FILE and
 * what fontconfig's current configuration looks like afterwards. The first test points at the
 * program's configuration and inspects the files fontconfig parsed and the fonts it lists; the
 * second points at a path that cannot be read and checks that the current configuration object
 * stays the same. Both tests change the process environment and fontconfig's process-wide current
 * configuration, so the second one starts from whatever the first left in place.
 */
#include "platform/fontconfiguration.h"

#include <QTest>

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

using namespace orvana;

// Loading the font configuration for a program: the configuration file and
// its fonts, and none of fontconfig's template files.
class TestFontConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheFileAndItsFontsOnly();
    void leavesAnUnreadableFileToFontconfig();
};

namespace {

// Walks fontconfig's file-info iterator, reading the current entry before advancing, so an
// iterator with a single entry still yields it; each name and description returned by the getter
// is freed here after the name has been copied into the vector.
std::vector<std::string> parsedFiles(FcConfig *config)
{
    std::vector<std::string> files;
    FcConfigFileInfoIter iter;
    FcConfigFileInfoIterInit(config, &iter);
    do {
        FcChar8 *name = nullptr;
        FcChar8 *description = nullptr;
        FcBool enabled = FcFalse;
        if (FcConfigFileInfoIterGet(config, &iter, &name, &description, &enabled)) {
            files.emplace_back(reinterpret_cast<const char *>(name));
            FcStrFree(name);
            FcStrFree(description);
        }
    } while (FcConfigFileInfoIterNext(config, &iter));
    return files;
}

// Passing no configuration to FcFontList uses the current one, so this counts what the loaded
// configuration makes visible; a null font set counts as zero.
int fontsOfFamily(const char *family)
{
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    const int count = fonts ? fonts->nfont : 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return count;
}

} // namespace

void TestFontConfiguration::loadsTheFileAndItsFontsOnly()
{
    // Points fontconfig at the program's own configuration file, the one whose name the loop below
    // looks for.
    qputenv("FONTCONFIG_FILE", ORVANA_FONTS_CONF);
    loadFontConfiguration();

    const std::vector<std::string> files = parsedFiles(FcConfigGetCurrent());
    QVERIFY(!files.empty());
    bool sawOwnFile = false;
    for (const std::string &file : files) {
        // fontconfig's own start-up also parses every template in conf.avail.
        QVERIFY2(file.find("conf.avail") == std::string::npos, file.c_str());
        sawOwnFile = sawOwnFile || file.find("fonts.conf") != std::string::npos;
    }
    QVERIFY(sawOwnFile);
    // The family's fonts must be listed through the configuration that was just loaded.
    QCOMPARE(fontsOfFamily("Orvana"), 2);
}

void TestFontConfiguration::leavesAnUnreadableFileToFontconfig()
{
    // Taken before the environment changes, so it is the configuration in place before the failed
    // load.
    FcConfig *before = FcConfigGetCurrent();
    qputenv("FONTCONFIG_FILE", "/nonexistent/fonts.conf");
    loadFontConfiguration();
    // Still the configuration there was, not an empty one without fonts.
    QCOMPARE(FcConfigGetCurrent(), before);
}

QTEST_GUILESS_MAIN(TestFontConfiguration)
#include "tst_fontconfiguration.moc"
