#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

// 简繁转换 starts cconv from beside the program: building the program (or the
// editor it loads) must build cconv as well, or the batch tool cannot start it.
TEST(ConverterBuild, BuildingTheProgramOrTheEditorBuildsTheConverter)
{
    const QString buildFolder = QStringLiteral(CUELINE_BIN_DIR "/..");
    if (!QFileInfo::exists(buildFolder + QStringLiteral("/build.ninja")))
        GTEST_SKIP() << "the build graph is read from a Ninja build";
    for (const QString target : {QStringLiteral("cueline"), QStringLiteral("cueline_editor")}) {
        SCOPED_TRACE(target.toStdString());
        QProcess ninja;
        ninja.start(QStringLiteral("ninja"),
                    {QStringLiteral("-C"), buildFolder, QStringLiteral("-t"),
                     QStringLiteral("inputs"), target});
        if (!ninja.waitForFinished(-1) || ninja.exitCode() != 0)
            GTEST_SKIP() << "ninja cannot list the build graph";
        const QStringList inputs =
            QString::fromLocal8Bit(ninja.readAllStandardOutput()).split(QLatin1Char('\n'));
        EXPECT_TRUE(inputs.contains(QStringLiteral("bin/cconv")));
    }
}
