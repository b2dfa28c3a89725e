#pragma once

#include <QOpenGLWidget>

class MpvPlayer;
struct mpv_render_context;

// Draws an MpvPlayer's pictures, subtitles included, through mpv's OpenGL render
// API. Without a usable OpenGL context it draws nothing and sends unavailable().
class VideoView : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit VideoView(MpvPlayer *player, QWidget *parent = nullptr);
    ~VideoView() override;

    // Whether mpv renders into this widget; false until it is first shown.
    bool isRendering() const { return m_render != nullptr; }
    // Counts the pictures mpv has announced, for whoever waits for the next one.
    quint64 framesAnnounced() const { return m_framesAnnounced; }

    QSize sizeHint() const override { return {640, 360}; }

signals:
    void unavailable(const QString &message);
    void frameAnnounced();
    // Sent at the end of each paint that mpv drew, with the view's context current:
    // a direct connection can read the picture back from defaultFramebufferObject().
    // It reaches the screen when the window next sends frameSwapped().
    void frameDrawn();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void destroyRender();
    void announceFrame();

    MpvPlayer *m_player;
    mpv_render_context *m_render = nullptr;
    QMetaObject::Connection m_contextEnding;
    quint64 m_framesAnnounced = 0;
};
