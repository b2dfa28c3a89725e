// The ASS reader on a whole file, and what its writer gives back to it.
#include "fuzzentries.h"
#include "writing.h"

#include "formats/assformat.h"
#include "formats/textdecoding.h"
#include "scriptinfo/scriptinfocontrols.h"

namespace FuzzEntries {
namespace {

bool isTimeCode(const QString &time)
{
    static constexpr char16_t layout[] = u"00:00:00,000";
    if (time.size() != 12)
        return false;
    for (int i = 0; i < 12; ++i) {
        const bool digitWanted = layout[i] == u'0';
        const QChar c = time.at(i);
        if (digitWanted ? !(c >= u'0' && c <= u'9') : c != QChar(layout[i]))
            return false;
    }
    return true;
}

// The writer turns commas into semicolons in every column before the text.
QString written(QString field)
{
    return field.replace(u',', u';');
}

QList<StyleEntry> written(QList<StyleEntry> styles)
{
    for (StyleEntry &style : styles)
        style.key = written(style.key);
    return styles;
}

} // namespace

void assReader(const uint8_t *data, size_t size)
{
    const DecodedText decoded =
        decodeSubtitleBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!decoded.ok)
        return;
    SubtitleData read;
    AssFormat::parseASS(decoded.text, read);
    for (const SubtitleModel &line : read.array)
        FUZZ_CHECK(isTimeCode(line.FromTime()) && isTimeCode(line.ToTime()));

    // What the writer makes of the lines and styles reads back as the same lines
    // and styles.
    SubtitleData again;
    AssFormat::parseASS(AssFormat::write(read), again);
    FUZZ_CHECK(again.arraStyle == written(read.arraStyle));
    FUZZ_CHECK(again.array.size() == read.array.size());
    for (qsizetype i = 0; i < read.array.size() && i < again.array.size(); ++i) {
        const SubtitleModel &before = read.array.at(i);
        const SubtitleModel &after = again.array.at(i);
        // Times are written to the hundredth.
        FUZZ_CHECK(after.FromTime().left(11) == before.FromTime().left(11));
        FUZZ_CHECK(after.ToTime().left(11) == before.ToTime().left(11));
        FUZZ_CHECK(after.SubtitleString() == before.SubtitleString());
        FUZZ_CHECK(after.StyleName() == written(before.StyleName()));
        FUZZ_CHECK(after.CurrentScroll() == written(before.CurrentScroll()));
        FUZZ_CHECK(after.isComment() == before.isComment());
        FUZZ_CHECK(after.layer() == before.layer());
        FUZZ_CHECK(after.actor() == written(before.actor()));
        FUZZ_CHECK(after.marginL() == before.marginL());
        FUZZ_CHECK(after.marginR() == before.marginR());
        FUZZ_CHECK(after.marginV() == before.marginV());
    }
    // Kept header rows and sections come back as they were read.
    FUZZ_CHECK(again.scriptInfo.otherRows == read.scriptInfo.otherRows);
    FUZZ_CHECK(again.scriptInfo.commentRows == read.scriptInfo.commentRows);
    FUZZ_CHECK(again.keptSections == read.keptSections);
    checkWritingAndConversion(decoded.text, SubtitleFormat::Ass, read);

    // The Script Info editor shows the header values and gives them back.
    ScriptInfoControls controls;
    controls.loadView(read.scriptInfo, 4);
    ScriptInfo edited = controls.save();
    ScriptInfo document = read.scriptInfo;
    storeScriptInfo(document, edited);
    SubtitleData saved{{}, {}, document};
    FUZZ_CHECK(!AssFormat::write(saved).isEmpty());
}

} // namespace FuzzEntries
