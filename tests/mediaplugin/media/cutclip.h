#pragma once

#include "support/testmedia.h"

#include <QList>

// A clip of flat colour shots joined with hard cuts at known frames, 25 frames a
// second, H.264. With |forceKeyframes| the encoder puts a keyframe on each cut
// and nowhere else; without, the only keyframe is the first frame.
namespace CutClip {

inline const QList<qint64> cutFrames = {30, 80, 110};
inline constexpr int frameCount = 140;

inline QString make(const QDir &folder, const QString &name, bool forceKeyframes)
{
    // Neighbouring shots differ in brightness, as the cuts of a real film do.
    const QStringList colours = {u"red"_qs, u"white"_qs, u"0x2040ff"_qs, u"black"_qs};
    QStringList inputs;
    qint64 from = 0;
    for (int shot = 0; shot < colours.size(); ++shot) {
        const qint64 to = shot < cutFrames.size() ? cutFrames[shot] : frameCount;
        inputs << QStringLiteral("color=c=%1:size=320x180:rate=25:duration=%2")
                      .arg(colours[shot])
                      .arg(double(to - from) / 25.0);
        from = to;
    }
    QStringList forced;
    for (const qint64 frame : cutFrames)
        forced << QStringLiteral("eq(n,%1)").arg(frame);
    QStringList options = {u"-filter_complex"_qs,
                           u"[0][1][2][3]concat=n=4:v=1:a=0"_qs,
                           u"-c:v"_qs,
                           u"libx264"_qs,
                           u"-preset"_qs,
                           u"ultrafast"_qs,
                           u"-x264-params"_qs,
                           u"scenecut=0:keyint=1000:min-keyint=1000"_qs,
                           u"-pix_fmt"_qs,
                           u"yuv420p"_qs};
    if (forceKeyframes)
        options << u"-force_key_frames"_qs << u"expr:"_qs + forced.join(u'+');
    return TestMedia::make(folder, name, inputs, options);
}

} // namespace CutClip
