/*
 * Draws the sample text as a vector outline fitted to the widget. setFontFillColor() stores the
 * colours, resolves the display name to a font through fontNamed() and requests a repaint;
 * paintEvent() turns the text into a path, scales it and paints fill and outline.
 */
#include "fontrenderview.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <optional>

namespace {

const QString sample = QStringLiteral("测试样本");

// Room around the sample, so that the outline is not clipped at the edges.
constexpr qreal margin = 4;

// The face of |family| called |styleName| (case-insensitive), if it has one.
std::optional<QFont> styledFace(const QString &family, const QString &styleName)
{
    for (const QString &style : QFontDatabase::styles(family)) {
        if (style.compare(styleName, Qt::CaseInsensitive) == 0)
            return QFontDatabase::font(family, style, QFont().pointSize());
    }
    return std::nullopt;
}

} // namespace

// Resolving the empty name matches the empty m_fontName, so the comparison in setFontFillColor()
// holds from the start.
fontRenderView::fontRenderView(QWidget *parent) : QWidget(parent), m_font(fontNamed({})) {}

void fontRenderView::setFontFillColor(const QColor &fill, const QColor &stroke,
                                      const QString &fontName)
{
    m_str2 = sample;
    m_fillColor = fill;
    m_strokeColor = stroke;
    // The lookup may walk all installed families, so it is skipped while only colours change.
    if (fontName != m_fontName)
        m_font = fontNamed(fontName);
    m_fontName = fontName;
    update();
}

QFont fontRenderView::fontNamed(const QString &name)
{
    QFont font;
    if (!name.isEmpty() && QFontDatabase::hasFamily(name)) {
        font = QFont(name);
    } else {
        // The longest family that the name starts with, followed by one of its styles.
        qsizetype longest = 0;
        for (const QString &family : QFontDatabase::families()) {
            // For "Foo Sans Mono Bold", family "Foo Sans" needs a style "Mono Bold" and "Foo Sans
            // Mono" a style "Bold"; if both exist the longer family wins.
            if (family.size() <= longest || !name.startsWith(family + u' ', Qt::CaseInsensitive))
                continue;
            if (const auto face = styledFace(family, name.mid(family.size() + 1))) {
                font = *face;
                longest = family.size();
            }
        }
    }
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void fontRenderView::paintEvent(QPaintEvent *)
{
    if (m_str2.isEmpty())
        return;
    QPainterPath glyphs;
    glyphs.addText(0, 0, m_font, m_str2);
    const QRectF ink = glyphs.boundingRect();
    const QRectF room = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    // Guards the divisions below against a zero width or height.
    if (ink.isEmpty() || room.isEmpty())
        return;
    // Ink of 80 by 20 in a room of 192 by 42 gives min(2.1, 2.4) = 2.1, so the height decides.
    const qreal scale = qMin(room.height() / ink.height(), room.width() / ink.width());
    QTransform toView;
    // The calls apply to points in reverse: ink corner to the origin, scale, then left edge and
    // vertical centre.
    toView.translate(room.left(), room.center().y() - ink.height() * scale / 2);
    toView.scale(scale, scale);
    toView.translate(-ink.left(), -ink.top());
    // Mapping the path instead of scaling the painter keeps the outline's width independent of the
    // scale.
    const QPainterPath drawn = toView.map(glyphs);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(drawn, m_fillColor);
    painter.strokePath(drawn, QPen(m_strokeColor, m_boderWidth));
}
