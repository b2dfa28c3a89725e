#pragma once

#include <QColor>
#include <QPushButton>

class QColorDialog;

// A button that shows a colour and, when clicked, opens a colour dialog on it
// (window-modal, so the editor keeps running). colourChanged fires when the user
// picks a different colour; setColour() is silent.
class ColourWell : public QPushButton
{
    Q_OBJECT

public:
    explicit ColourWell(QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

    // The dialog of the pick under way; null when none is open.
    QColorDialog *colourDialog() const { return m_dialog; }

    QSize sizeHint() const override;

signals:
    void colourChanged(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void pickColour();
    void takeColour(const QColor &colour);

    QColor m_colour = Qt::white;
    QColorDialog *m_dialog = nullptr;
};
