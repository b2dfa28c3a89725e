/*
 * Makes Chinese the default locale and installs the translators, which the application owns as
 * their parent.
 */
#include "chineseinterface.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

void installTranslation(QApplication &app, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    // A catalogue that fails to load is dropped without an error: its strings stay untranslated
    // and the other catalogues still apply.
    if (translator->load(name, folder))
        app.installTranslator(translator);
    else
        delete translator;
}

} // namespace

void installChineseTranslations(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    installTranslation(app, QStringLiteral("qtbase_zh_CN"), qtFolder);
    installTranslation(app, QStringLiteral("qt_zh_CN"), qtFolder);
    // Installed last, so it is asked first.
    installTranslation(app, QStringLiteral("qtextra_zh_CN"), QStringLiteral(":/translations"));
}
