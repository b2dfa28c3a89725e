#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// The style editor's preview: a fixed sample text in the style's font, filled
// with the primary colour and outlined with the border colour. Before the first
// setFontFillColor() it draws nothing.
//
// The sample is scaled to fill the view's height (narrowed to its width when it
// would overflow), so the preview shows the face, not the style's size.
class fontRenderView : public QWidget
{
    Q_OBJECT

public:
    explicit fontRenderView(QWidget *parent = nullptr);

    // Sets the sample text, the two colours and the font by its display name
    // ("微软雅黑 Bold"), and redraws.
    void setFontFillColor(const QColor &fill, const QColor &stroke, const QString &fontName);

    QString text() const { return m_str2; }
    QColor fillColor() const { return m_fillColor; }
    QColor strokeColor() const { return m_strokeColor; }
    QString fontName() const { return m_fontName; }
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
    QString m_str2;
    QColor m_fillColor;
    QColor m_strokeColor;
    QString m_fontName;
    QFont m_font;
    double m_boderWidth = 1.0;
};
