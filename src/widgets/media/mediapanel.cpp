/*
 * Connects a waveform strip to the loader that reads its peaks, and follows the table's current
 * row. openAudio hands a path to the loader, whose progress goes straight to the waveform and
 * whose result arrives in audioLoaded. The path stays pending until peaks come, so audioPath()
 * names the file whose waveform is shown.
 */
#include "mediapanel.h"

#include "app/document.h"
#include "media/waveformloader.h"
#include "ui_Document.h"
#include "waveformview.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QString audioFilter =
    QStringLiteral("音频和视频 (*.wav *.flac *.mp3 *.m4a *.aac *.ogg *.opus *.mka *.mkv *.mp4 "
                   "*.webm *.avi *.mov *.ts);;所有文件 (*)");

} // namespace

MediaPanel::MediaPanel(Document *window)
    : QWidget(window), m_window(window), m_waveform(new WaveformView(window->subtitles(), this)),
      m_loader(new WaveformLoader(this))
{
    setObjectName(QStringLiteral("mediaPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_waveform);
    m_waveform->hide();
    hide();
    window->ui()->centralLayout->insertWidget(1, this);

    connect(window->ui()->actionOpenAudio, &QAction::triggered, this, &MediaPanel::chooseAudio);
    connect(m_loader, &WaveformLoader::progressChanged, m_waveform,
            &WaveformView::setLoadingProgress);
    connect(m_loader, &WaveformLoader::loaded, this, &MediaPanel::audioLoaded);
    // The selection model is tied to the model the table has now: that must be set before this
    // panel is built, and a later setModel on the table would leave this connection on the old
    // selection model.
    connect(window->tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MediaPanel::followCurrentRow);
}

MediaPanel::~MediaPanel() = default;

void MediaPanel::chooseAudio()
{
    const QString path =
        QFileDialog::getOpenFileName(m_window, QStringLiteral("打开音频"),
                                     QFileInfo(m_window->filePath()).absolutePath(), audioFilter);
    if (!path.isEmpty())
        openAudio(path);
}

void MediaPanel::openAudio(const QString &path)
{
    m_pendingAudioPath = path;
    m_loader->load(path);
    m_waveform->setLoadingProgress(0);
    m_waveform->show();
    show();
}

void MediaPanel::audioLoaded(std::shared_ptr<const AudioPeaks> peaks, const QString &message)
{
    if (!message.isEmpty())
        showMessage(message);
    // Done before the early return, so that a failed read ends the loading state too.
    m_waveform->setLoadingProgress(-1);
    if (!peaks) {
        // The strip keeps the audio it showed before, if any.
        m_waveform->setVisible(m_waveform->hasPeaks());
        setVisible(m_waveform->hasPeaks());
        return;
    }
    m_audioPath = m_pendingAudioPath;
    m_waveform->setPeaks(std::move(peaks));
    m_waveform->show();
    show();
    // Row changes are signalled only as they happen, so the new waveform is given the row that is
    // current already.
    followCurrentRow();
}

void MediaPanel::showMessage(const QString &message)
{
    m_window->statusBar()->showMessage(message, 15000);
}

void MediaPanel::followCurrentRow()
{
    m_waveform->setCurrentRow(m_window->currentRow());
}
