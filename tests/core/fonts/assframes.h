#pragma once

#include <ass/ass.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdarg>
#include <cstdio>

// Draws frames of a script with libass, either with the installed fonts (found
// through fontconfig) or with only the given font files, and records which font
// file and face libass chose for each request.
class AssFrames
{
public:
    static constexpr int width = 640;
    static constexpr int height = 360;

    // With no |fontFiles|, the installed fonts; otherwise those files alone.
    // |scriptFontsOnly|: only the fonts the script itself holds in [Fonts].
    explicit AssFrames(const QStringList &fontFiles = {}, bool scriptFontsOnly = false)
    {
        m_library = ass_library_init();
        ass_set_extract_fonts(m_library, scriptFontsOnly);
        ass_set_message_cb(m_library, &AssFrames::message, this);
        for (const QString &file : fontFiles) {
            QFile font(file);
            font.open(QIODevice::ReadOnly);
            QByteArray bytes = font.readAll();
            QByteArray name = QFile::encodeName(file);
            ass_add_font(m_library, name.data(), bytes.data(), int(bytes.size()));
        }
        m_renderer = ass_renderer_init(m_library);
        ass_set_frame_size(m_renderer, width, height);
        ass_set_fonts(m_renderer, nullptr, nullptr,
                      fontFiles.isEmpty() && !scriptFontsOnly ? ASS_FONTPROVIDER_FONTCONFIG
                                                              : ASS_FONTPROVIDER_NONE,
                      nullptr, 1);
    }
    ~AssFrames()
    {
        ass_renderer_done(m_renderer);
        ass_library_done(m_library);
    }
    AssFrames(const AssFrames &) = delete;
    AssFrames &operator=(const AssFrames &) = delete;

    // The frame at |ms| of |script|, as RGB bytes over black.
    QByteArray frame(QByteArray script, long long ms)
    {
        ASS_Track *track =
            ass_read_memory(m_library, script.data(), size_t(script.size()), nullptr);
        QByteArray pixels(width * height * 3, '\0');
        if (!track)
            return pixels;
        for (ASS_Image *image = ass_render_frame(m_renderer, track, ms, nullptr); image;
             image = image->next)
            blend(pixels, *image);
        ass_free_track(track);
        return pixels;
    }

    // The (file, face) pairs libass chose, in order, without repeats.
    const QList<QPair<QString, int>> &chosenFaces() const { return m_chosen; }

private:
    static void blend(QByteArray &pixels, const ASS_Image &image)
    {
        const unsigned opacity = 255 - (image.color & 0xff);
        const unsigned rgb[3] = {image.color >> 24, (image.color >> 16) & 0xff,
                                 (image.color >> 8) & 0xff};
        for (int y = 0; y < image.h; ++y)
            for (int x = 0; x < image.w; ++x) {
                const unsigned a = image.bitmap[y * image.stride + x] * opacity / 255;
                char *pixel = pixels.data() + ((image.dst_y + y) * width + image.dst_x + x) * 3;
                for (int c = 0; c < 3; ++c)
                    pixel[c] = char((uchar(pixel[c]) * (255 - a) + rgb[c] * a) / 255);
            }
    }

    // libass says "fontselect: (FAMILY, BOLD, ITALIC) -> FILE, INDEX, PSNAME".
    static void message(int, const char *format, va_list arguments, void *self)
    {
        char text[2048];
        std::vsnprintf(text, sizeof text, format, arguments);
        const QString line = QString::fromUtf8(text);
        if (qEnvironmentVariableIsSet("ASS_TRACE"))
            std::fprintf(stderr, "%s\n", text);
        if (!line.startsWith(u"fontselect: ("))
            return;
        const QStringList chosen = line.section(u" -> "_qs, 1).split(u", "_qs);
        const QPair<QString, int> face{chosen.value(0), chosen.value(1).toInt()};
        auto &list = static_cast<AssFrames *>(self)->m_chosen;
        if (!list.contains(face))
            list.append(face);
    }

    ASS_Library *m_library = nullptr;
    ASS_Renderer *m_renderer = nullptr;
    QList<QPair<QString, int>> m_chosen;
};
