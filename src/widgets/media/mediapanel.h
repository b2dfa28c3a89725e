#pragma once

#include "media/audiopeaks.h"

#include <QString>
#include <QWidget>

#include <memory>

class Document;
class WaveformLoader;
class WaveformView;

// The media strip of a document window, above the table: the waveform of the
// opened audio (or of the video's sound). Hidden until a file is opened; a file
// that cannot be read leaves one line in the status bar and the panel as it was,
// and never touches the document.
class MediaPanel : public QWidget
{
    Q_OBJECT

public:
    // Wires the window's 视频 menu and places the panel in the window, which must
    // outlive it.
    explicit MediaPanel(Document *window);
    ~MediaPanel() override;

    // Reads |path|'s audio into the waveform.
    void openAudio(const QString &path);
    QString audioPath() const { return m_audioPath; }

    WaveformView *waveform() const { return m_waveform; }

private:
    void chooseAudio();
    void audioLoaded(std::shared_ptr<const AudioPeaks> peaks, const QString &message);
    void showMessage(const QString &message);
    void followCurrentRow();

    Document *m_window;
    WaveformView *m_waveform;
    WaveformLoader *m_loader;
    QString m_audioPath;        // the file the waveform shows
    QString m_pendingAudioPath; // the file being read
};
