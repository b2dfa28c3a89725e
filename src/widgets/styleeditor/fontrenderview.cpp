/*
 * Paints a sample text in a style through StylePreview and caches the picture. The setters store
 * their values and call redraw(), which drops the cache; the next paintEvent() renders again. Font
 * names are resolved separately by fontNamed(), whose result is kept for font().
 */
#include "fontrenderview.h"

#include "stylevalues/stylecontrolvalues.h"

#include <QFontDatabase>
#include <QPainter>

#include <optional>

namespace {

const QString sample = QStringLiteral("测试样本");

// Room around the sample, so that the outline is not clipped at the edges.
constexpr qreal margin = 4;

// A video's mid grey, on which light and dark styles both show.
const QColor ground(0x80, 0x80, 0x80);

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

fontRenderView::fontRenderView(QWidget *parent)
    : QWidget(parent), m_sample(sample), m_font(fontNamed({}))
{
}

void fontRenderView::setFontFillColor(const QColor &fill, const QColor &stroke,
                                      const QString &fontName)
{
    m_str2 = m_sample;
    m_fillColor = fill;
    m_strokeColor = stroke;
    // The search through the installed fonts is repeated only for a new name, as this runs at
    // every change in the editor.
    if (fontName != m_fontName)
        m_font = fontNamed(fontName);
    m_fontName = fontName;
    redraw();
}

void fontRenderView::setStyleValue(const QString &valueText)
{
    m_styleValue = valueText;
    redraw();
}

void fontRenderView::setSampleText(const QString &text)
{
    m_sample = text;
    // Before the first setFontFillColor() both are unset and the text is only remembered. The
    // valid fill lets a sample that was emptied be filled again.
    if (!m_str2.isEmpty() || m_fillColor.isValid())
        m_str2 = text;
    redraw();
}

QString fontRenderView::styleValue() const
{
    if (!m_styleValue.isEmpty())
        return m_styleValue;
    StyleControlValues values;
    values.fontName = m_fontName;
    values.fontSize = QStringLiteral("20");
    values.primaryColour = m_fillColor;
    values.outlineColour = m_strokeColor;
    values.outline = QString::number(m_boderWidth);
    values.shadow = QStringLiteral("0");
    values.scaleX = values.scaleY = QStringLiteral("100");
    values.spacing = values.angle = QStringLiteral("0");
    return values.toValueText();
}

void fontRenderView::redraw()
{
    // A null image has size 0 by 0, which differs from the view's, so paintEvent() renders anew; a
    // resize has the same effect.
    m_picture = QImage();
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
            // A longer family is taken only if the rest of the name is one of its styles.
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
    if (m_picture.size() != size())
        m_picture = m_preview.render(styleValue(), m_str2, size(), ground, int(margin));
    QPainter(this).drawImage(0, 0, m_picture);
}
