/*
 * Turns keyframe text into a sorted list of frames with an optional rate, and back. read picks the
 * form from the first row, then goes on row by row and stops at the first one it can't take, so a
 * result holds either keyframes or a row number with its message. An empty text is accepted and
 * gives no frames.
 */
#include "keyframefile.h"

#include <algorithm>

namespace KeyframeFile {
namespace {

const QString heading = QStringLiteral("# keyframe format v1");

ReadResult refused(int row, const QString &why)
{
    ReadResult result;
    result.badRow = row;
    // The reason goes in last, so a "%1" in quoted file text is not taken for a placeholder.
    result.error = QStringLiteral("关键帧文件第 %1 行无法识别：%2").arg(row).arg(why);
    return result;
}

std::optional<qint64> frameNumber(QStringView row)
{
    bool ok = false;
    const qint64 frame = row.toLongLong(&ok);
    // toLongLong also takes a sign, so it is this test that refuses "-5" and "+5".
    const bool digitsOnly =
        std::all_of(row.begin(), row.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ok || !digitsOnly)
        return std::nullopt;
    return frame;
}

// The fps row of the v1 text: "fps 23.976", "fps 0" for none.
bool readRate(QStringView row, Keyframes &keyframes)
{
    if (!row.startsWith(u"fps"))
        return false;
    const QStringView value = row.sliced(3).trimmed();
    if (value.isEmpty())
        return false;
    bool ok = false;
    // Zero is caught ahead of parse, which refuses it; |ok| tells a real 0 from the 0.0 returned
    // for text that is no number.
    if (value.toDouble(&ok) == 0.0 && ok)
        return true;
    keyframes.rate = FrameRate::parse(value);
    return keyframes.rate.has_value();
}

} // namespace

ReadResult read(QStringView text)
{
    Keyframes keyframes;
    const QList<QStringView> rows = text.split(u'\n');
    const bool versioned = !rows.isEmpty() && rows.first().trimmed() == heading;
    bool rateSeen = false;
    for (int index = versioned ? 1 : 0; index < rows.size(); ++index) {
        const QStringView row = rows.at(index).trimmed();
        if (row.isEmpty() || (!versioned && row.startsWith(u'#')))
            continue;
        if (versioned && !rateSeen) {
            if (!readRate(row, keyframes))
                return refused(index + 1, QStringLiteral("应为 “fps 帧率”"));
            rateSeen = true;
            continue;
        }
        const std::optional<qint64> frame = frameNumber(row);
        if (!frame)
            return refused(index + 1, QStringLiteral("“%1” 不是帧号").arg(row.left(40)));
        keyframes.frames.append(*frame);
    }
    // unique drops just neighbouring repeats, hence the sort before it.
    std::sort(keyframes.frames.begin(), keyframes.frames.end());
    keyframes.frames.erase(std::unique(keyframes.frames.begin(), keyframes.frames.end()),
                           keyframes.frames.end());
    ReadResult result;
    result.keyframes = keyframes;
    return result;
}

QString write(const QList<qint64> &frames, std::optional<FrameRate> rate)
{
    QString text = heading + u'\n';
    // Three decimals are enough for the NTSC rates: 24000/1001 is written as 23.976, which parse
    // turns back into 24000/1001.
    text += QStringLiteral("fps %1\n").arg(rate ? rate->text() : QStringLiteral("0"));
    for (const qint64 frame : frames)
        text += QString::number(frame) + u'\n';
    return text;
}

} // namespace KeyframeFile
