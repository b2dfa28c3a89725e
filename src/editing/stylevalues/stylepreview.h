#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

// A sample text drawn by libass in one style, as players draw it: font, size,
// bold, italic, underline, strike-out, colours and alphas, border style, outline
// and shadow widths, scale, spacing and angle all count. Alignment and margins do
// not: the sample is centred.
//
// The drawing is scaled as a whole, the way a player scales a script to its
// video, so that the sample's ink fills the picture's height less |margin| at the
// top and bottom, or its width where the text would overflow.
class StylePreview
{
public:
    StylePreview();
    ~StylePreview();
    StylePreview(const StylePreview &) = delete;
    StylePreview &operator=(const StylePreview &) = delete;

    // |valueText| is the style's value text (",Fontname,...,Encoding"). Gives a
    // picture of |size| filled with |background| when nothing can be drawn.
    QImage render(const QString &valueText, const QString &sample, QSize size,
                  const QColor &background, int margin) const;

private:
    struct Libass;
    struct Drawn;
    // The sample drawn in a |playSize| script with its centre at |centre|, onto a
    // frame of |frame| pixels.
    Drawn draw(const QString &valueText, const QString &sample, QSizeF playSize, QPointF centre,
               QSize frame) const;

    std::unique_ptr<Libass> m_libass;
};
