/*
 * Checks writing a script's fonts to a folder, either as whole files or cut down to the characters
 * used. The fixture installs a regular and a bold face in a temporary folder, and run() lists
 * them, checks the script and exports. Tests alter the bold file before run() to set its licence,
 * or through a hook between check and export to damage it. In both cases one bad font must stop
 * the whole export, with an error naming the file and nothing written.
 */
#include "fonts/fontcheck.h"
#include "fonts/fontexport.h"
#include "support/testenvironment.h"
#include "testfonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The style is regular and {\b1} turns bold on in mid-line, so this one event needs both faces.
const char twoFontScript[] =
    "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
    "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
    "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
    "Style: Default,DejaVu Sans,36,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
    "100,100,0,0,1,2,0,2,10,10,10,1\n\n[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
    "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Plain {\\b1}Bold\n";

// A font with the licence bits |fsType| in its OS/2 table.
QByteArray withFsType(QByteArray font, quint16 fsType)
{
    // The table count is at offset 4, and the 16-byte table records start at offset 12.
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    for (int i = 0; i < tables; ++i) {
        const char *record = font.constData() + 12 + 16 * i;
        if (QByteArray(record, 4) == "OS/2") {
            // A record holds its table's offset at byte 8, and fsType is at byte 8 within the OS/2
            // table. Both are big-endian, hence the conversions.
            const quint32 offset = qFromBigEndian<quint32>(record + 8);
            qToBigEndian(fsType, font.data() + offset + 8);
        }
    }
    return font;
}

// Returns void because ASSERT_TRUE can be used only in such a function. The file is flushed and
// closed when it goes out of scope, so callers can read it at once.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The two DejaVu Sans faces the script uses, installed into a folder of their own.
class FontExportOfFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_TEST_FONTS();
        // QFile::copy does not overwrite, which is fine here because each test has a new, empty
        // folder.
        ASSERT_TRUE(QFile::copy(TestFonts::dejavu, regular()));
        ASSERT_TRUE(QFile::copy(TestFonts::dejavuBold, bold()));
    }

    QString regular() const { return fonts.filePath(u"regular.ttf"_qs); }
    QString bold() const { return fonts.filePath(u"bold.ttf"_qs); }
    QString out() const { return output.filePath(u"out"_qs); }
    // Sorted by name, which the expected lists rely on. If the output folder does not exist the
    // list is empty, so a refused export need not have created it.
    QStringList written() const { return QDir(out()).entryList(QDir::Files); }

    // Lists the folder anew on each call, so changes made to the font files beforehand are seen.
    // Expects the check to find both faces.
    FontExport run(bool subset, bool ignoreLicense = false)
    {
        const FontCatalog catalog(fonts.path());
        SubtitleData data;
        SubtitleFile::parse(QString::fromUtf8(twoFontScript), SubtitleFormat::Ass, data);
        const FontCheck check = FontChecks::check(data, catalog);
        EXPECT_TRUE(check.allFound());
        // Must come after the check: the fonts are then known as found, and the export is the
        // first to meet the altered file. An empty function counts as false and is skipped.
        if (damage)
            damage();
        return subset ? FontExports::subset(check, catalog, out(), ignoreLicense)
                      : FontExports::collect(check, catalog, out(), ignoreLicense);
    }

    QTemporaryDir fonts;
    QTemporaryDir output;
    std::function<void()> damage; // done once the fonts are listed
};

TEST_F(FontExportOfFolder, collectCopiesTheFilesWhole)
{
    const FontExport result = run(false);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // Collected files keep the names they are installed under.
    EXPECT_EQ(written(), QStringList({u"bold.ttf"_qs, u"regular.ttf"_qs}));
    EXPECT_EQ(readFileBytes(QDir(out()).filePath(u"bold.ttf"_qs)),
              readFileBytes(TestFonts::dejavuBold));
}

TEST_F(FontExportOfFolder, subsetWritesOneFontPerFace)
{
    const FontExport result = run(true);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // Subsets are named after the font, here DejaVuSans-Bold, and not after the installed file
    // bold.ttf.
    EXPECT_EQ(written(), QStringList({u"DejaVuSans-Bold.ttf"_qs, u"DejaVuSans.ttf"_qs}));
}

TEST_F(FontExportOfFolder, checkSaysWhichListedFileCannotBeRead)
{
    const FontCatalog catalog(fonts.path());
    SubtitleData data;
    SubtitleFile::parse(QString::fromUtf8(twoFontScript), SubtitleFormat::Ass, data);
    FontCheck check = FontChecks::check(data, catalog);
    // The check has already matched this face, so it takes a separate inspection of the files to
    // notice the change.
    writeBytes(bold(), "truncated");
    // Fills in the problem of each face in the check passed to it.
    FontChecks::inspectFaces(check, catalog);
    ASSERT_EQ(check.faces.size(), 2);
    // Faces come in order of use: the regular one is intact, the bold one after it was
    // overwritten.
    EXPECT_TRUE(check.faces.at(0).problem.isEmpty());
    EXPECT_FALSE(check.faces.at(1).problem.isEmpty());
    EXPECT_TRUE(check.anyFaceProblem());
}

struct LicenseCase
{
    const char *name;
    bool subset;
    quint16 fsType;
    bool ignoreLicense;
    bool refused;
};

// Takes the parameter through WithParamInterface because the fixture is already a testing::Test.
class FontExportLicense : public FontExportOfFolder, public testing::WithParamInterface<LicenseCase>
{
};

TEST_P(FontExportLicense, followsTheEmbeddingBits)
{
    const LicenseCase &c = GetParam();
    // The old bytes are read as an argument, before writeBytes opens and empties the same file.
    writeBytes(bold(), withFsType(readFileBytes(bold()), c.fsType));
    const FontExport result = run(c.subset, c.ignoreLicense);
    EXPECT_EQ(!result.ok(), c.refused) << result.error.toStdString();
    if (c.refused) {
        EXPECT_TRUE(result.error.contains(u"fsType"_qs)) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(bold())) << result.error.toStdString();
        // The regular face has no such limit, yet it is not written either: the export is all or
        // nothing.
        EXPECT_TRUE(written().isEmpty()) << written().join(u' ').toStdString();
    } else {
        EXPECT_EQ(written().size(), 2);
    }
}

// 0x0100 forbids subsetting, so it does not stop a copy of the whole file. 0x0108 combines it with
// 0x0008, which is accepted alone, so the refusal comes from 0x0100. 0x0102 would be refused on
// two grounds and passes when the licence is ignored.
INSTANTIATE_TEST_SUITE_P(
    Bits, FontExportLicense,
    testing::Values(LicenseCase{"collectRestricted", false, 0x0002, false, true},
                    LicenseCase{"collectBitmapOnly", false, 0x0200, false, true},
                    LicenseCase{"collectNoSubsetting", false, 0x0100, false, false},
                    LicenseCase{"collectPreviewAndPrint", false, 0x0004, false, false},
                    LicenseCase{"subsetNoSubsetting", true, 0x0108, false, true},
                    LicenseCase{"subsetRestricted", true, 0x0002, false, true},
                    LicenseCase{"subsetEditable", true, 0x0008, false, false},
                    LicenseCase{"subsetRestrictedIgnored", true, 0x0102, true, false},
                    LicenseCase{"collectRestrictedIgnored", false, 0x0002, true, false}),
    [](const testing::TestParamInfo<LicenseCase> &info) { return std::string(info.param.name); });

struct DamageCase
{
    const char *name;
    bool subset;
    // Receives the path of the bold file when run() calls the hook, not when the table is built.
    std::function<void(const QString &path)> damage;
};

class FontExportDamage : public FontExportOfFolder, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(FontExportDamage, namesTheFontAndWritesNothing)
{
    // Wrapped so that the damage waits for run() to finish its check; calling it here would hide
    // the face from the catalogue or change it before it is listed.
    damage = [this] { GetParam().damage(bold()); };
    const FontExport result = run(GetParam().subset);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(u"DejaVu Sans"_qs)) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(bold())) << result.error.toStdString();
    EXPECT_TRUE(written().isEmpty()) << written().join(u' ').toStdString();
}

void truncate(const QString &path)
{
    // 4000 bytes have room for the header and 249 table records, so the start can look intact
    // while the tables it points to are cut off.
    writeBytes(path, readFileBytes(path).left(4000));
}
void garble(const QString &path)
{
    // Keeps the old size, so comparing sizes would not reveal the change.
    writeBytes(path, QByteArray(int(QFileInfo(path).size()), 'x'));
}
void remove(const QString &path)
{
    QFile::remove(path);
}

// Each kind of damage runs through both exports, since a whole copy could succeed without ever
// parsing the font.
INSTANTIATE_TEST_SUITE_P(Files, FontExportDamage,
                         testing::Values(DamageCase{"collectTruncated", false, truncate},
                                         DamageCase{"subsetTruncated", true, truncate},
                                         DamageCase{"collectGarbled", false, garble},
                                         DamageCase{"subsetGarbled", true, garble},
                                         DamageCase{"collectRemoved", false, remove},
                                         DamageCase{"subsetRemoved", true, remove}),
                         [](const testing::TestParamInfo<DamageCase> &info) {
                             // Google Test accepts letters, digits and underscores in these names
                             // and needs them unique, which the names in the table are.
                             return std::string(info.param.name);
                         });

} // namespace
