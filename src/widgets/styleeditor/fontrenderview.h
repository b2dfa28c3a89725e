#pragma once

#include "stylevalues/stylepreview.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

// The style editor's preview: a sample text drawn by libass in the style as it
// stands, as players draw it, on a grey ground. Before the first
// setFontFillColor() it draws nothing.
//
// The drawing is scaled to fill the view's height (narrowed to its width when it
// would overflow), so the preview shows the look, not the style's size.
class fontRenderView : public QWidget
{
    Q_OBJECT

public:
    explicit fontRenderView(QWidget *parent = nullptr);

    // Sets the sample text, the two colours and the font by its display name
    // ("微软雅黑 Bold"), and redraws. Until setStyleValue() gives a whole style,
    // these make one with the fill, the outline colour and the font.
    void setFontFillColor(const QColor &fill, const QColor &stroke, const QString &fontName);
    // The style to draw, as its value text (",Fontname,...,Encoding"); redraws.
    void setStyleValue(const QString &valueText);
    // The sample drawn ("测试样本" unless another is set); redraws.
    void setSampleText(const QString &sample);

    QString text() const { return m_str2; }
    QColor fillColor() const { return m_fillColor; }
    QColor strokeColor() const { return m_strokeColor; }
    QString fontName() const { return m_fontName; }
    QString styleValue() const;
    // The font the sample is drawn in.
    QFont font() const { return m_font; }

    // The installed face a display name names: a family, or a family followed by
    // one of its style names. Anything else gives the application's default font.
    // The font never borrows glyphs from other fonts, so characters it lacks show
    // as its missing glyph.
    static QFont fontNamed(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void redraw();

    QString m_str2;
    QString m_sample;
    QColor m_fillColor;
    QColor m_strokeColor;
    QString m_fontName;
    QString m_styleValue;
    QFont m_font;
    double m_boderWidth = 1.0;
    StylePreview m_preview;
    QImage m_picture; // drawn for the values and the size it has; null when stale
};
