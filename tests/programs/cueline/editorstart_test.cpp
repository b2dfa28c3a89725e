#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct DisplayCase
{
    const char *name;
    const char *platform; // QT_QPA_PLATFORM, or nullptr for unset
};

class EditorWithoutDisplay : public testing::TestWithParam<DisplayCase>
{
};

// Without a display the window cannot open: one Chinese line says why, and the
// program ends with 1 instead of Qt's abort (exit 134) and its advice to reinstall.
TEST_P(EditorWithoutDisplay, SaysSoInOneLineAndExitsOne)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (GetParam().platform)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QString::fromLatin1(GetParam().platform));
    QProcess editor;
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(CUELINE_BIN_DIR "/cueline"), {});
    ASSERT_TRUE(editor.waitForFinished(20000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 1);
    const QString message = QString::fromUtf8(editor.readAllStandardError());
    EXPECT_TRUE(message.startsWith(QStringLiteral("cueline: 没有图形显示")))
        << message.toStdString();
    EXPECT_EQ(message.count(u'\n'), 1) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Platforms, EditorWithoutDisplay,
                         testing::Values(DisplayCase{"unset", nullptr}, DisplayCase{"xcb", "xcb"},
                                         DisplayCase{"wayland", "wayland"}),
                         [](const testing::TestParamInfo<DisplayCase> &info) {
                             return std::string(info.param.name);
                         });

// A display named but answered by no server (its Xvfb gone, a number mistyped):
// Qt would abort there too. The editor says which display it could not reach.
TEST(EditorWithUnreachableDisplay, SaysSoInOneLineAndExitsOne)
{
    int unused = 59000;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unused)))
        ++unused;
    const QString display = QStringLiteral(":%1").arg(unused);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess editor;
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(CUELINE_BIN_DIR "/cueline"), {});
    ASSERT_TRUE(editor.waitForFinished(20000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 1);
    const QString message = QString::fromUtf8(editor.readAllStandardError());
    EXPECT_TRUE(message.startsWith(QStringLiteral("cueline: 无法连接图形显示（DISPLAY=") + display))
        << message.toStdString();
    EXPECT_EQ(message.count(u'\n'), 1) << message.toStdString();
}

} // namespace
