/*
 * Builds the row of playback widgets and ties it to the player in both directions. Clicks and
 * slider moves become calls on the player, while its position, duration and pause signals update
 * the widgets. The play button therefore changes its text when the player reports the new state,
 * not when clicked. Updates coming from the player are written to the seek bar with its signals
 * blocked, because a change of its value is otherwise a request to seek.
 */
#include "playercontrols.h"

#include "model/timecode.h"
#include "mpvplayer.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

PlayerControls::PlayerControls(MpvPlayer *player, QWidget *parent)
    : QWidget(parent), m_player(player)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_play = addButton(QStringLiteral("播放"), QStringLiteral("播放/暂停 (空格)"), "playButton");
    connect(m_play, &QToolButton::clicked, player, &MpvPlayer::togglePause);
    connect(addButton(QStringLiteral("◀|"), QStringLiteral("上一帧"), "frameBackButton"),
            &QToolButton::clicked, player, [player] { player->stepFrame(false); });
    connect(addButton(QStringLiteral("|▶"), QStringLiteral("下一帧"), "frameForwardButton"),
            &QToolButton::clicked, player, [player] { player->stepFrame(true); });
    const std::pair<int, const char *> jumps[] = {{-5000, "back5Button"},
                                                  {-1000, "back1Button"},
                                                  {1000, "forward1Button"},
                                                  {5000, "forward5Button"}};
    for (const auto &[ms, name] : jumps) {
        // The sign is written apart from the number, so that forward jumps show one too: -5000
        // gives "-5 秒" and 1000 gives "+1 秒".
        const QString text =
            QStringLiteral("%1%2 秒").arg(QChar(ms < 0 ? u'-' : u'+')).arg(std::abs(ms) / 1000);
        connect(addButton(text, text, name), &QToolButton::clicked, player,
                [player, ms] { player->seekBy(ms); });
    }

    m_seek = new QSlider(Qt::Horizontal, this);
    m_seek->setObjectName(QStringLiteral("seekSlider"));
    // Nothing can be sought until a duration arrives and opens the range.
    m_seek->setRange(0, 0);
    connect(m_seek, &QSlider::valueChanged, player, [player](int ms) { player->seek(ms); });
    layout->addWidget(m_seek, 1);
    m_time = new QLabel(TimeCode::convertTimeToString(0), this);
    m_time->setObjectName(QStringLiteral("playTimeLabel"));
    layout->addWidget(m_time);

    auto *speed = new QComboBox(this);
    speed->setObjectName(QStringLiteral("speedBox"));
    speed->setToolTip(QStringLiteral("播放速度"));
    for (const double value : {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0})
        speed->addItem(QStringLiteral("%1×").arg(value), value);
    // Index 3 is 1.0 in the list above. It is chosen before the signal is connected, so building
    // the row sends no speed to the player; the volume below is set up in the same order.
    speed->setCurrentIndex(3);
    connect(speed, &QComboBox::currentIndexChanged, player,
            [player, speed] { player->setSpeed(speed->currentData().toDouble()); });
    layout->addWidget(speed);
    auto *volume = new QSlider(Qt::Horizontal, this);
    volume->setObjectName(QStringLiteral("volumeSlider"));
    volume->setToolTip(QStringLiteral("音量"));
    volume->setRange(0, 100);
    volume->setValue(100);
    volume->setMaximumWidth(80);
    connect(volume, &QSlider::valueChanged, player, &MpvPlayer::setVolume);
    layout->addWidget(volume);

    connect(player, &MpvPlayer::positionChanged, this, &PlayerControls::showPosition);
    connect(player, &MpvPlayer::durationChanged, this, [this](qint64 ms) {
        // A shorter range pulls the value in with it: with the bar at 90000 and a new duration of
        // 60000, the unblocked slider would send a seek to 60000.
        const QSignalBlocker quiet(m_seek);
        m_seek->setRange(0, int(ms));
    });
    connect(player, &MpvPlayer::pausedChanged, this, [this](bool paused) {
        m_play->setText(paused ? QStringLiteral("播放") : QStringLiteral("暂停"));
    });
}

// Appends to the row in call order, so the constructor must have installed the layout before the
// first call.
QToolButton *PlayerControls::addButton(const QString &text, const QString &tip, const char *name)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(tip);
    button->setObjectName(QString::fromLatin1(name));
    layout()->addWidget(button);
    return button;
}

void PlayerControls::addActionButton(QAction *action)
{
    auto *button = new QToolButton(this);
    button->setDefaultAction(action);
    layout()->addWidget(button);
}

void PlayerControls::showPosition(qint64 ms)
{
    m_time->setText(TimeCode::convertTimeToString(ms));
    // While the user drags the handle, only the time label follows the player; moving the bar
    // would pull it from under the mouse.
    if (!m_seek->isSliderDown()) {
        const QSignalBlocker quiet(m_seek);
        m_seek->setValue(int(ms));
    }
}

// Keeps button and action in step both ways. A click toggles the button, which sets the action,
// whose toggled signal comes back to show() for the new text; a change made elsewhere enters at
// the action and takes the same last step.
void PlayerControls::addSwitchButton(QAction *action, const QString &text, const char *name)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    button->setToolTip(action->text());
    button->setStyleSheet(QStringLiteral("QToolButton:checked { font-weight: bold; }"));
    const auto show = [button, text](bool on) {
        // Without the block, setting the button from the action would write the state back to the
        // action.
        const QSignalBlocker quiet(button);
        button->setChecked(on);
        button->setText(text + (on ? QStringLiteral("：开") : QStringLiteral("：关")));
    };
    show(action->isChecked());
    connect(action, &QAction::toggled, button, show);
    connect(action, &QAction::enabledChanged, button, &QToolButton::setEnabled);
    button->setEnabled(action->isEnabled());
    connect(button, &QToolButton::toggled, action, &QAction::setChecked);
    layout()->addWidget(button);
}
