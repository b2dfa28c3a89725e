/*
 * Connects the window to a media panel that is created on demand. loadedPart() is the gate: its
 * first successful call gets a factory from MediaPartLoader and builds the part, and later calls
 * return the same pointer. The part receives this object as its host and reaches the window,
 * table, subtitles and status bar through the small forwarding methods, while placePanel() puts
 * its widget into the layout. Code that must not cause a load tests m_part instead.
 */
#include "documentmedia.h"

#include "timing/timingactions.h"

#include "app/document.h"
#include "app/shortcutsettings.h"
#include "files/filekind.h"
#include "mediapart/mediapartloader.h"
#include "model/mediasetting.h"
#include "ui_Document.h"

#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QStatusBar>

DocumentMedia::DocumentMedia(Document *window)
    : QObject(window), m_window(window),
      m_placeholder(new QPushButton(QStringLiteral("打开视频"), window))
{
    m_placeholder->setObjectName(QStringLiteral("openVideoPlaceholder"));
    m_placeholder->setFlat(true);
    window->ui()->centralLayout->insertWidget(1, m_placeholder, 0, Qt::AlignLeft);
    // The button triggers the menu action, so both ways of opening a video share one path.
    connect(m_placeholder, &QPushButton::clicked, window->ui()->actionOpenVideo, &QAction::trigger);
    connect(window->ui()->actionOpenVideo, &QAction::triggered, this, [this] {
        if (MediaPart *part = loadedPart())
            part->chooseVideo();
    });
    connect(window->ui()->actionOpenAudio, &QAction::triggered, this, [this] {
        if (MediaPart *part = loadedPart())
            part->chooseAudio();
    });
    connect(window->subtitles(), &SubtitleDocument::fileChanged, this,
            &DocumentMedia::offerRememberedMedia);
    connect(window, &Document::fileSaved, this, [this] {
        // Saving does not load the library: without a part there is nothing to tell.
        if (m_part)
            m_part->fileSaved();
    });
}

// The panel runs code of the host's, so it goes first.
DocumentMedia::~DocumentMedia()
{
    // m_panel is a QPointer, so if the panel is already destroyed this deletes null, which does
    // nothing.
    delete m_panel;
}

bool DocumentMedia::openIfMedia(const QString &path)
{
    const FileKind kind = fileKindOfName(path);
    if (kind != FileKind::Video && kind != FileKind::Audio)
        return false;
    // The result is true even when the library cannot be loaded: the path still names a media
    // file, and acceptFilenameDrag() must not go on to read it as subtitles.
    if (MediaPart *part = loadedPart())
        kind == FileKind::Video ? part->openVideo(path) : part->openAudio(path);
    return true;
}

MediaPart *DocumentMedia::loadedPart()
{
    if (m_part)
        return m_part;
    QString error;
    const CreateMediaPart create = MediaPartLoader::entryPoint(&error);
    // m_part stays null on failure, so the next call tries again and reports again.
    if (!create) {
        showStatus(QStringLiteral("无法打开视频和音频：未能载入播放组件（%1）").arg(error), 15000);
        return nullptr;
    }
    m_part = create(this);
    // The panel's actions take the shortcuts the user chose for them.
    ShortcutSettings::apply(m_window);
    return m_part;
}

// The panel offers them itself, once it exists, for this file and the later ones.
void DocumentMedia::offerRememberedMedia()
{
    if (m_part)
        return;
    const RememberedMedia media = MediaSetting::mediaFor(filePath());
    // A remembered video takes precedence, and only that one path is checked. If its file is gone,
    // the library is not loaded.
    const QString shown = !media.video.isEmpty() ? media.video : media.audio;
    if (!shown.isEmpty() && QFileInfo(shown).isFile())
        loadedPart();
}

bool DocumentMedia::eventFilter(QObject *watched, QEvent *event)
{
    // These events, like isHidden(), concern the panel's own shown or hidden state, even while the
    // whole window is invisible. The button therefore shows exactly when the panel is hidden.
    if (watched == m_panel &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        m_placeholder->setVisible(m_panel->isHidden());
    return QObject::eventFilter(watched, event);
}

QWidget *DocumentMedia::window()
{
    return m_window;
}

QMenu *DocumentMedia::videoMenu()
{
    return m_window->ui()->menuVideo;
}

QAbstractItemView *DocumentMedia::table()
{
    return m_window->tableView();
}

SubtitleDocument *DocumentMedia::subtitles()
{
    return m_window->subtitles();
}

QString DocumentMedia::filePath() const
{
    return m_window->filePath();
}

int DocumentMedia::currentRow() const
{
    return m_window->currentRow();
}

std::optional<qint64> DocumentMedia::playhead() const
{
    return m_part ? m_part->playhead() : std::nullopt;
}

QString DocumentMedia::videoPath() const
{
    return m_part ? m_part->videoPath() : QString();
}

void DocumentMedia::selectRow(int row)
{
    m_window->selectRow(row);
}

void DocumentMedia::showStatus(const QString &message, int milliseconds)
{
    m_window->statusBar()->showMessage(message, milliseconds);
}

void DocumentMedia::placePanel(QWidget *panel)
{
    m_panel = panel;
    auto *layout = m_window->ui()->centralLayout;
    // The button's position is looked up, so the panel lands right after it even if other widgets
    // were inserted before.
    layout->insertWidget(layout->indexOf(m_placeholder) + 1, panel);
    panel->installEventFilter(this);
    // The event filter reports later changes only, so the starting state is set here.
    m_placeholder->setVisible(panel->isHidden());
}

TimingMenu *DocumentMedia::timingMenu()
{
    // Searched for at each call among the window's children; null when there is none.
    return m_window->findChild<TimingActions *>();
}
