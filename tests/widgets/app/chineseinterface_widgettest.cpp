// Qt's own file dialog names the type of each entry through the file icon provider;
// the translations shipped with Qt leave those names in English.
#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(ChineseInterface, FileDialogTypeColumnSpeaksChinese)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral("qtextra_zh_CN"), QStringLiteral(":/translations")));
    QCoreApplication::installTranslator(&translator);

    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("字幕")));
    const QFileIconProvider icons;
    EXPECT_EQ(icons.type(QFileInfo(folder.filePath(QStringLiteral("字幕")))), u"文件夹"_qs);

    QCoreApplication::removeTranslator(&translator);
}
