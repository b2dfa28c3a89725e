// 显示频谱 on the real strip: the spectrogram of a 1 kHz sine is bright in the
// 1 kHz band and dark far from it; 频谱亮度… brightens it.
#include "media/mediapanel.h"
#include "media/waveformview.h"
#include "mediaplugin/media/loadedmediapanel.h"
#include "widgets/app/documentwindowdriver.h"
#include "widgets/app/menuclicks.h"
#include "widgets/app/modaldialog.h"

#include "support/eventually.h"
#include "support/testmedia.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test starts with four seconds of a pure 1 kHz tone already open, so the expected bright row
// is known in advance. The spectrogram itself is still off and a test turns it on through the
// menu.
class SpectrogramStrip : public testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FFMPEG();
        window = showDocumentWith(linesWith({{"00:00:01,000", "00:00:02,000", "一"}}));
        window->resize(900, 700);
        panel = loadedMediaPanel(window);
        const QString path = TestMedia::make(
            QDir(folder.path()), u"kilohertz.flac"_qs,
            {u"sine=frequency=1000:sample_rate=48000:duration=4"_qs}, {u"-c:a"_qs, u"flac"_qs});
        ASSERT_FALSE(path.isEmpty());
        // Peaks and spectrogram arrive separately: this wait covers the peaks, and a test that
        // switches the spectrogram on has to wait for that as well.
        panel->openAudio(path);
        ASSERT_EVENTUALLY(panel->waveform()->hasPeaks(), 20000);
    }

    void choose(const QString &item)
    {
        chooseFromMenuBar(window->menuBar(), window->findChild<QMenu *>(u"menuTiming"_qs), item);
    }

    // The strip's colour at 3 s (past the line's span) in the row of the band that holds |hz|.
    QColor colourAt(double hz) const
    {
        // Reads what is really painted, by grabbing the widget, rather than the computed levels.
        WaveformView *view = panel->waveform();
        const QImage image = view->grab().toImage();
        const int band = Spectrogram::bandOf(hz);
        // Bands are stacked from the bottom while y grows downwards, hence the subtraction. Adding
        // 0.5 aims at the middle of the band, away from its borders. With a height of 100 and 50
        // bands, band 0 would give 100 - 1 - 1 = 98.
        const int y =
            view->height() - 1 - int((band + 0.5) * view->height() / Spectrogram::bandCount);
        return image.pixelColor(view->xOfTime(3000), y);
    }

    QTemporaryDir folder;
    std::unique_ptr<Document> window;
    MediaPanel *panel = nullptr;
};

} // namespace

TEST_F(SpectrogramStrip, SineShowsInItsBandOnly)
{
    choose(u"显示频谱"_qs);
    // The menu call returns before the spectrogram is ready, and colours read earlier would not
    // show it.
    ASSERT_EVENTUALLY(panel->waveform()->spectrogram() != nullptr, 20000);
    EXPECT_TRUE(panel->waveform()->isSpectrogramShown());
    const QColor sine = colourAt(1000);
    const QColor low = colourAt(120);
    const QColor high = colourAt(6000);
    // Lightness runs from 0 to 255. The wide gap between 120 and 20 leaves room for changes of
    // palette, and the colour's name is printed when a limit is missed.
    EXPECT_GT(sine.lightness(), 120) << sine.name().toStdString();
    EXPECT_LT(low.lightness(), 20) << low.name().toStdString();
    EXPECT_LT(high.lightness(), 20) << high.name().toStdString();

    // Turned off, the wave is drawn again: the 1 kHz row is no longer lit.
    choose(u"显示频谱"_qs);
    EXPECT_FALSE(panel->waveform()->isSpectrogramShown());
}

// Uses no fixture, because SpectrogramStrip opens its sound in SetUp and here the switch has to
// come first.
TEST(SpectrogramSwitch, TurnedOnBeforeASoundItIsComputedOnceOneOpens)
{
    SKIP_WITHOUT_FFMPEG();
    QTemporaryDir folder;
    auto window = showDocumentWith(linesWith({{"00:00:01,000", "00:00:02,000", "一"}}));
    auto *panel = loadedMediaPanel(window);
    ASSERT_NE(panel, nullptr);
    chooseFromMenuBar(window->menuBar(), window->findChild<QMenu *>(u"menuTiming"_qs),
                      u"显示频谱"_qs);
    // With no sound open there is nothing to analyse, so the choice is merely remembered until
    // openAudio() below.
    EXPECT_EQ(panel->waveform()->spectrogram(), nullptr);
    const QString path = TestMedia::sine(QDir(folder.path()), "sine.flac", 2, 0.5);
    panel->openAudio(path);
    EXPECT_EVENTUALLY(panel->waveform()->spectrogram() != nullptr, 20000);
}

TEST_F(SpectrogramStrip, BrightnessLightsQuieterLevels)
{
    choose(u"显示频谱"_qs);
    ASSERT_EVENTUALLY(panel->waveform()->spectrogram() != nullptr, 20000);
    // The comparison at the end is strict, so this default lightness must stay under the maximum
    // of 255 or brightening could not raise it.
    const int before = colourAt(1000).lightness();
    // Registered before the menu item is chosen, because the modal dialog holds up choose() until
    // something answers it.
    answerNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        auto *spin = dialog->findChild<QSpinBox *>();
        spin->setValue(300);
        // Return in the spin box accepts the dialog, which applies the 300.
        QTest::keyClick(spin, Qt::Key_Return);
    });
    choose(u"频谱亮度…"_qs);
    EXPECT_GT(colourAt(1000).lightness(), before);
}
