#pragma once

#include <QWidget>

class MpvPlayer;
class QLabel;
class QSlider;
class QToolButton;

// The row under the picture: play and pause, frame steps, jumps of one and five
// seconds, the seek bar with the time as 00:00:00,000, speed and volume. It
// drives the player and follows what the player reports.
class PlayerControls : public QWidget
{
    Q_OBJECT

public:
    explicit PlayerControls(MpvPlayer *player, QWidget *parent = nullptr);

    // Puts |action|'s button at the end of the row.
    void addActionButton(QAction *action);
    // Puts a button for the checkable |action| at the end of the row, named |name|:
    // it says |text| with 开 or 关 after it and stands out while on.
    void addSwitchButton(QAction *action, const QString &text, const char *name);

private:
    QToolButton *addButton(const QString &text, const QString &tip, const char *name);
    void showPosition(qint64 ms);

    MpvPlayer *m_player;
    QToolButton *m_play;
    QSlider *m_seek;
    QLabel *m_time;
};
