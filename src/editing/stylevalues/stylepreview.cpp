/*
 * Renders a sample line through libass twice and blends the result onto a plain picture. render()
 * first has draw() lay the text out on a large canvas to measure its ink, works out a scale from
 * that, and has draw() repeat the job with a script size that makes the ink fit. Each draw()
 * parses a one-event ASS script as a new track, but both passes share one renderer. The second
 * pass resizes that renderer, so only the measured rectangle is used from the first.
 */
#include "stylepreview.h"

#include <ass/ass.h>

#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

// Stands in for libass's default message handler, which prints to stderr.
void ignoreMessage(int, const char *, va_list, void *) {}

// The sample as one row of event text: braces would open override blocks and line
// breaks would end the row.
QString eventText(QString sample)
{
    sample.remove(u'{').remove(u'}');
    sample.replace(u'\r', u' ').replace(u'\n', u' ');
    return sample;
}

QByteArray script(const QString &valueText, const QString &sample, QSize playRes, QPointF centre)
{
    // The value text begins with a comma, so it directly follows the name Preview. WrapStyle 2
    // stops automatic wrapping, and ScaledBorderAndShadow makes outline and shadow grow with the
    // text. The \an5 and \pos overrides pin the text's centre whatever alignment and margins the
    // style has. The sample is filled in last, so a "%1" typed in it stays as it is.
    return QStringLiteral("[Script Info]\nScriptType: v4.00+\nPlayResX: %1\nPlayResY: %2\n"
                          "WrapStyle: 2\nScaledBorderAndShadow: yes\n\n"
                          "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, "
                          "SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, "
                          "StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
                          "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
                          "Style: Preview%3\n\n"
                          "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
                          "MarginV, Effect, Text\n"
                          "Dialogue: 0,0:00:00.00,0:00:10.00,Preview,,0,0,0,,"
                          "{\\an5\\pos(%4,%5)}%6\n")
        .arg(playRes.width())
        .arg(playRes.height())
        .arg(valueText)
        .arg(centre.x())
        .arg(centre.y())
        .arg(eventText(sample))
        .toUtf8();
}

// The pixels an image covers; its bitmap has room around them.
QRect inkOf(const ASS_Image *image)
{
    QRect ink;
    for (int y = 0; y < image->h; ++y) {
        const unsigned char *coverage = image->bitmap + y * image->stride;
        const auto *covered =
            std::find_if(coverage, coverage + image->w, [](unsigned char c) { return c != 0; });
        // Skipping blank rows also guarantees that the backward scan below meets a covered pixel
        // before it leaves the row.
        if (covered == coverage + image->w)
            continue;
        int last = image->w - 1;
        while (coverage[last] == 0)
            --last;
        ink |= QRect(image->dst_x + int(covered - coverage), image->dst_y + y,
                     last - int(covered - coverage) + 1, 1);
    }
    return ink;
}

// An ASS_Image's colour is RRGGBBAA with AA counting transparency.
void blend(QImage &picture, const ASS_Image *image, QPoint offset)
{
    const QRgb colour = image->color >> 8;
    // 0xFF000080 is red with transparency 128, so opacity 127.
    const int opacity = 255 - int(image->color & 0xff);
    for (int y = 0; y < image->h; ++y) {
        const int row = image->dst_y + y + offset.y();
        if (row < 0 || row >= picture.height())
            continue;
        // The cast relies on the 32-bit format render() gives the picture.
        auto *pixels = reinterpret_cast<QRgb *>(picture.scanLine(row));
        const unsigned char *coverage = image->bitmap + y * image->stride;
        for (int x = 0; x < image->w; ++x) {
            const int column = image->dst_x + x + offset.x();
            // Coverage 128 at opacity 127 gives 16256 / 255 = 63, so white over black becomes 63.
            const int alpha = coverage[x] * opacity / 255;
            if (alpha == 0 || column < 0 || column >= picture.width())
                continue;
            const QRgb under = pixels[column];
            const auto mix = [alpha](int over, int below) {
                return (over * alpha + below * (255 - alpha)) / 255;
            };
            pixels[column] =
                qRgb(mix(qRed(colour), qRed(under)), mix(qGreen(colour), qGreen(under)),
                     mix(qBlue(colour), qBlue(under)));
        }
    }
}

} // namespace

struct StylePreview::Libass
{
    // Declared before the renderer, which is initialised from it. If either call fails the
    // renderer stays null and draw() gives nothing.
    ASS_Library *library = ass_library_init();
    ASS_Renderer *renderer = library ? ass_renderer_init(library) : nullptr;

    Libass()
    {
        if (!renderer)
            return;
        ass_set_message_cb(library, ignoreMessage, nullptr);
        ass_set_fonts(renderer, nullptr, "sans-serif", ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
    }
    ~Libass()
    {
        // The renderer was made from the library, so it goes first.
        if (renderer)
            ass_renderer_done(renderer);
        if (library)
            ass_library_done(library);
    }
};

// The images of one drawing, which live as long as the track they came from.
struct StylePreview::Drawn
{
    ASS_Track *track = nullptr;
    ASS_Image *images = nullptr;
    QRect ink;

    Drawn() = default;
    // Taking the track out of the source leaves null there, so only one destructor frees it.
    Drawn(Drawn &&other) noexcept
        : track(std::exchange(other.track, nullptr)), images(other.images), ink(other.ink)
    {
    }
    ~Drawn()
    {
        if (track)
            ass_free_track(track);
    }
};

StylePreview::StylePreview() : m_libass(std::make_unique<Libass>()) {}

// Defined here because unique_ptr needs the complete Libass to delete it.
StylePreview::~StylePreview() = default;

StylePreview::Drawn StylePreview::draw(const QString &valueText, const QString &sample,
                                       QSizeF playSize, QPointF centre, QSize frame) const
{
    // Returned early on failure, with no images and empty ink, which render() shows as the bare
    // background.
    Drawn drawn;
    if (!m_libass->renderer)
        return drawn;
    const QSize playRes(qMax(1, qRound(playSize.width())), qMax(1, qRound(playSize.height())));
    QByteArray text = script(valueText, sample, playRes, centre);
    drawn.track = ass_read_memory(m_libass->library, text.data(), size_t(text.size()), nullptr);
    if (!drawn.track)
        return drawn;
    // Set on each call, since the two passes use different sizes on the same renderer.
    ass_set_frame_size(m_libass->renderer, frame.width(), frame.height());
    ass_set_storage_size(m_libass->renderer, frame.width(), frame.height());
    drawn.images = ass_render_frame(m_libass->renderer, drawn.track, 1000, nullptr);
    for (const ASS_Image *image = drawn.images; image; image = image->next)
        drawn.ink |= inkOf(image);
    return drawn;
}

QImage StylePreview::render(const QString &valueText, const QString &sample, QSize size,
                            const QColor &background, int margin) const
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(background);
    const QSizeF room = QSizeF(size) - QSizeF(2 * margin, 2 * margin);
    if (sample.trimmed().isEmpty() || room.isEmpty())
        return picture;

    // First at the script's own scale on a canvas wide enough for any style, to
    // measure the ink; then at the scale that makes the ink fill the room.
    constexpr int canvas = 4096;
    // Script size and frame are equal here, so one script unit is one pixel.
    const Drawn measured = draw(valueText, sample, QSizeF(canvas, canvas),
                                QPointF(canvas / 2.0, canvas / 2.0), QSize(canvas, canvas));
    if (measured.ink.isEmpty())
        return picture;
    // For a 200 by 60 picture with margin 5 the room is 190 by 50. Ink of 300 by 40 allows 1.25 in
    // height but 0.633 in width, so 0.633 is taken, and the script becomes about 316 by 95.
    const double scale =
        std::min(room.height() / measured.ink.height(), room.width() / measured.ink.width());
    const QSizeF playSize = QSizeF(size) / scale;
    const Drawn drawn = draw(valueText, sample, playSize,
                             QPointF(playSize.width() / 2, playSize.height() / 2), size);
    // Rounding the script's size moves the ink a little; it is centred again here.
    const QPoint offset = QRectF(QPointF(0, 0), QSizeF(size)).center().toPoint() -
                          QRectF(drawn.ink).center().toPoint();
    // libass lists images in painting order, so later ones must go on top of earlier ones.
    for (const ASS_Image *image = drawn.images; image; image = image->next)
        blend(picture, image, offset);
    return picture;
}
