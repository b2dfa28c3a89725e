/*
 * Builds the text of an ASS script from SubtitleData: the header with its styles, then the event
 * rows, then the sections kept from the source. The parts must be appended in that order, because
 * the header ends with the [Events] Format row that the dialogue rows belong under. Event rows are
 * written through raw pointers into room reserved beforehand, so each helper takes the write
 * position and returns the new one. Dialogues can be written by range and kept sections in
 * portions, which lets a caller produce the output piece by piece.
 */
#include "assformat.h"

#include "assrows.h"
#include "asstime.h"
#include "textscan.h"

#include <limits>

namespace AssFormat {
namespace {

using AssRows::ownCommentRow;
using AssTime::putAssTime;

// A margin as at least four digits.
char16_t *putMargin(char16_t *p, int margin)
{
    if (margin == 0)
        return TextScan::put(p, u"0000");
    // Writes one zero for each place the margin falls short of: 20 is below 1000 and 100 but not
    // 10, so it becomes "0020". Larger numbers such as 12345 keep all their digits.
    for (int width = 1000; width > 1 && margin < width; width /= 10)
        *p++ = u'0';
    return TextScan::putNumber(p, quint64(margin));
}

// A field before the text, where a comma would end it: commas become semicolons,
// as effect parameters are written anyway.
char16_t *putField(char16_t *p, QStringView field)
{
    // One character out for each one in, so the field's own size is room enough.
    const char16_t *c = field.utf16();
    const char16_t *const end = c + field.size();
    for (; c < end; ++c)
        *p++ = *c == u',' ? u';' : *c;
    return p;
}

// Room needed for a text with every line break made "\N".
qsizetype assTextRoom(QStringView text)
{
    // A lone "\n" is the worst case, one character becoming two; "\r\n" keeps its length.
    return 2 * text.size();
}

// Needs assTextRoom(text) characters of room at |p|.
char16_t *putFormatAssSub(char16_t *p, QStringView text)
{
    const char16_t *c = text.utf16();
    const char16_t *const end = c + text.size();
    for (;;) {
#if defined(__SSE2__)
        // Copy eight characters at a time while none is a line break. Storing all
        // eight before looking stays within the room: each character read has two
        // of room, and a break found is written over at once.
        while (end - c >= 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(p), chars);
            const int at = TextScan::lineBreakMask(chars);
            if (at) {
                // The mask has two bits for each 16-bit character, so the bit index is halved: a
                // lowest set bit at 6 means the break is character 3. The characters before it are
                // already stored, and both pointers just step over them.
                const int n = __builtin_ctz(unsigned(at)) / 2;
                c += n;
                p += n;
                break;
            }
            c += 8;
            p += 8;
        }
#endif
        // Copies the tail of fewer than eight characters, or the whole text without SSE2. After a
        // break found above it stops at once.
        while (c < end && !TextScan::isLineBreak(*c))
            *p++ = *c++;
        if (c == end)
            return p;
        *p++ = u'\\';
        *p++ = u'N';
        // "\r\n" counts as one break, so "a\r\nb" becomes "a\Nb" and not "a\N\Nb".
        c += (c[0] == u'\r' && c + 1 < end && c[1] == u'\n') ? 2 : 1;
    }
}

} // namespace

// A field without a comma is returned as it is, with no new text built.
QString columnText(const QString &field)
{
    return field.contains(u',') ? QString(field).replace(u',', u';') : field;
}

QString getFormatAssSub(QStringView text)
{
    QString out;
    TextScan::TextSink sink(out);
    sink.commit(putFormatAssSub(sink.room(assTextRoom(text)), text));
    return out;
}

// Writes everything up to and including the [Events] Format row. Rows end in "\r\n", and |out| is
// appended to, not cleared.
void appendHeader(QString &out, const SubtitleData &data)
{
    const ScriptInfo &info = data.scriptInfo;
    // "%@" with the field's text; |fallback| when the field holds no value, and
    // also when it is empty if |emptyTakesFallback|.
    const auto row = [&out](const char16_t *key, const ScriptInfo::Field &field,
                            const char16_t *fallback, bool emptyTakesFallback = false) {
        out.append(key);
        // An empty value that is present is normally written as empty: an empty title stays empty,
        // and only an absent one becomes the fallback. WrapStyle and ScaledBorderAndShadow ask for
        // the fallback in both cases.
        if (field && !(emptyTakesFallback && field->isEmpty()))
            out.append(*field);
        else
            out.append(fallback);
        out.append(u"\r\n");
    };
    out.append(u"[Script Info]\r\n");
    out.append(ownCommentRow);
    out.append(u"\r\n");
    for (const QString &comment : info.commentRows) {
        // The row was already written above, so a copy among the comments would double it with
        // each save.
        if (comment != ownCommentRow) {
            out.append(comment);
            out.append(u"\r\n");
        }
    }
    row(u"Title: ", info.scriptInfoTitle, u"Miravel");
    row(u"Original Script: ", info.scriptInfoScript, u"");
    row(u"Original Translation: ", info.scriptInfoTranslation, u"");
    row(u"Original Timing: ", info.scriptInfoTime, u"");
    row(u"Original Editing: ", info.scriptInfoEdit, u"Miravel");
    row(u"Script Updated By: ", info.scriptInfoUpdate, u"Miravel");
    row(u"Update Details: ", info.scriptInfoDetail, u"");
    out.append(u"ScriptType: v4.00+\r\n");
    row(u"Collisions: ", info.scriptInfoCollisions, u"Normal");
    row(u"PlayResX: ", info.scriptInfoX, u"");
    row(u"PlayResY: ", info.scriptInfoY, u"");
    out.append(u"Timer: 100.0000\r\n");
    row(u"Synch Point: ", info.scriptInfoSynch, u"");
    row(u"WrapStyle: ", info.scriptInfoWrap, u"0", true);
    row(u"ScaledBorderAndShadow: ", info.scriptInfoShaow, u"no", true);
    for (const ScriptInfoRow &other : info.otherRows) {
        out.append(other.key);
        out.append(u": ");
        out.append(other.value);
        out.append(u"\r\n");
    }
    out.append(u"\r\n");
    out.append(u"[V4+ Styles]\r\n");
    out.append(u"Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
               u"BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
               u"BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n");
    for (const StyleEntry &style : data.arraStyle) {
        out.append(u"Style: ");
        out.append(columnText(style.key));
        // The value brings its own leading comma, as standardStyle builds it, so none is added
        // after the name.
        out.append(style.value);
        out.append(u"\r\n");
    }
    out.append(
        u"\r\n[Events]\r\n"
        u"Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n");
}

// Writes the lines from |from| up to but not including |to|; an empty range adds no rows.
void appendDialogues(QString &out, const LineList &array, qsizetype from, qsizetype to)
{
    TextScan::TextSink sink(out);
    // Both views may be in use at once, so each time needs a scratch of its own, and these must
    // outlive the views.
    CompactText::Scratch fromScratch, toScratch;
    for (qsizetype n = from; n < to; ++n) {
        const SubtitleModel &line = array.at(n);
        // Only a time that is not plain is written from its text.
        const QStringView fromTime =
            line.start().isPlain() ? QStringView() : line.fromTimeView(fromScratch);
        const QStringView toTime =
            line.end().isPlain() ? QStringView() : line.toTimeView(toScratch);
        const QString &style = line.StyleName();
        const QString &effect = line.CurrentScroll();
        const QString &text = line.SubtitleString();
        const QString actor = line.hasActor() ? line.actor() : QString();
        // Room is asked for anew for each line, before any writing, since the helpers below do no
        // bounds checks. The 96 covers the prefix, numbers, times, commas and line end; fields
        // keep their size and only the text can double. A new field or longer prefix must be
        // counted here.
        char16_t *p =
            sink.room(96 + style.size() + actor.size() + effect.size() + assTextRoom(text));
        p = line.isComment() ? TextScan::put(p, u"Comment: ") : TextScan::put(p, u"Dialogue: ");
        p = line.layer() == 0 ? TextScan::put(p, u"0")
                              : TextScan::putNumber(p, quint64(line.layer()));
        *p++ = u',';
        p = putAssTime(p, line.start(), fromTime);
        *p++ = u',';
        p = putAssTime(p, line.end(), toTime);
        *p++ = u',';
        p = putField(p, style);
        *p++ = u',';
        p = putField(p, actor);
        *p++ = u',';
        p = putMargin(p, line.marginL());
        *p++ = u',';
        p = putMargin(p, line.marginR());
        *p++ = u',';
        p = putMargin(p, line.marginV());
        *p++ = u',';
        p = putField(p, effect);
        *p++ = u',';
        // Commas in the text stay, because Text is the last column and nothing after it needs a
        // separator.
        p = putFormatAssSub(p, text);
        p = TextScan::put(p, u"\r\n");
        sink.commit(p);
    }
}

void appendKeptSections(QString &out, const SubtitleData &data)
{
    // With the largest limit the call below does not stop early, so its result needs no check.
    KeptRowPosition position;
    appendKeptSections(out, data, position, std::numeric_limits<qsizetype>::max());
}

// Writes kept rows until |out| has grown by at least |atLeast| characters, and returns true while
// rows remain. |position| then names the next row to write, so the caller passes it back unchanged
// to go on. |atLeast| must be above zero, or no row is written.
bool appendKeptSections(QString &out, const SubtitleData &data, KeptRowPosition &position,
                        qsizetype atLeast)
{
    // Tests by subtraction because the sum itself could overflow; the limit is then the largest
    // size.
    const qsizetype until = out.size() > std::numeric_limits<qsizetype>::max() - atLeast
                                ? std::numeric_limits<qsizetype>::max()
                                : out.size() + atLeast;
    const QList<KeptSection> &sections = data.keptSections;
    // Setting the row to -1 marks the next section as not yet begun, so its empty row is written
    // once even when the work is split over several calls.
    for (; position.section < sections.size(); ++position.section, position.row = -1) {
        const QStringList &rows = sections.at(position.section).rows;
        if (position.row < 0) { // the empty row before each section
            out.append(u"\r\n");
            position.row = 0;
        }
        for (; position.row < rows.size(); ++position.row) {
            // Checked before a row, not after, so rows stay whole and the size may pass the limit
            // by part of a row.
            if (out.size() >= until)
                return true;
            out.append(rows.at(position.row));
            out.append(u"\r\n");
        }
    }
    return false;
}

// Serves to reserve memory, so it need not be exact: actor names and the growth of line breaks are
// not counted.
qsizetype estimatedDialoguesSize(const LineList &array, qsizetype from, qsizetype to)
{
    qsizetype size = 0;
    for (qsizetype n = from; n < to; ++n) {
        const SubtitleModel &line = array.at(n);
        // The fixed part is at most 90 characters; line breaks in the text may grow it.
        size += line.SubtitleString().size() + line.StyleName().size() +
                line.CurrentScroll().size() + 96;
    }
    return size;
}

QString write(const SubtitleData &data)
{
    QString out;
    // Reserving up front spares repeated regrowth; the 2048 is an allowance for the header, and
    // longer output still fits because the string grows.
    out.reserve(2048 + estimatedDialoguesSize(data.array, 0, data.array.size()));
    appendHeader(out, data);
    appendDialogues(out, data.array, 0, data.array.size());
    appendKeptSections(out, data);
    return out;
}

} // namespace AssFormat
