/*
 * A click opens a QColorDialog and keeps it in m_dialog until it is destroyed. The colour chosen
 * goes through takeColour(), which drops an invalid or unchanged one, and setColour(), which
 * stores it and schedules a repaint.
 */
#include "colourwell.h"

#include <QColorDialog>
#include <QPainter>

ColourWell::ColourWell(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &ColourWell::pickColour);
}

void ColourWell::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

QSize ColourWell::sizeHint() const
{
    return {56, QPushButton::sizeHint().height()};
}

void ColourWell::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // A one-pixel outline reaches one pixel past the rectangle's right and bottom, hence 8 there:
    // at width 56 it spans 7 to 48, leaving 7 pixels on both sides.
    const QRect swatch = rect().adjusted(7, 7, -8, -8);
    painter.fillRect(swatch, m_colour);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(swatch);
}

void ColourWell::pickColour()
{
    if (m_dialog) {
        m_dialog->raise();
        return;
    }
    m_dialog = new QColorDialog(m_colour, this);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QColorDialog::colorSelected, this, &ColourWell::takeColour);
    // Closing deletes the dialog, so without this the next click would raise a deleted object.
    connect(m_dialog, &QObject::destroyed, this, [this] { m_dialog = nullptr; });
    m_dialog->open();
}

void ColourWell::takeColour(const QColor &colour)
{
    if (!colour.isValid() || colour == m_colour)
        return;
    setColour(colour);
    emit colourChanged(colour);
}
