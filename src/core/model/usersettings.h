#pragma once

#include <QSettings>
#include <QString>

// The per-user settings store (under XDG_CONFIG_HOME on Linux), and every key the
// program keeps in it.
class UserSettings : public QSettings
{
public:
    // The files opened or saved last, most recent first (a list of paths).
    static inline const QString recentFilesKey = QStringLiteral("recentFiles");
    // The value text of the default style that new and SRT documents start with
    // (see DefaultStyleSetting).
    static inline const QString defaultStyleKey = QStringLiteral("style");
    // The font last chosen in the style editor or the line effect panel, as
    // QFont::toString() gives it (see UserFont).
    static inline const QString userFontKey = QStringLiteral("userFont");
    // Which of the table's optional columns show, per kind of document: a group
    // holding "ass/layer", "srt/actor", ... as true or false (see TableColumnChooser).
    static inline const QString tableColumnsKey = QStringLiteral("tableColumns");
    // The thresholds of the quality check (see QualityCheckSettings).
    static inline const QString qualityCheckGroup = QStringLiteral("qualityCheck");
    // Whether the table marks the lines with problems while the 检查 dock is hidden
    // (true or false; see CheckPanel).
    static inline const QString lineMarksKey = QStringLiteral("lineMarksInTable");
    // The keyboard shortcuts the user chose, one key per action under this group,
    // each a list of key sequences in portable text (see ShortcutSettings).
    static inline const QString shortcutsGroup = QStringLiteral("shortcuts");
    // Which 标点修正 rules are on (see PunctuationSettings), and the OpenCC
    // configuration 简繁转换 last used (its index among ChineseConverter's).
    static inline const QString punctuationGroup = QStringLiteral("chinesePunctuation");
    static inline const QString chineseConversionKey = QStringLiteral("chineseConversion");
    // The second text's style and how pairs are joined (see BilingualSettings).
    static inline const QString bilingualGroup = QStringLiteral("bilingual");
    // The video and sound last used with each subtitle file (see MediaSetting).
    static inline const QString mediaFilesKey = QStringLiteral("mediaFiles");

    // The last closed document window's place: QWidget::saveGeometry() (size,
    // position, maximized), QMainWindow::saveState() (toolbars and docks), and a
    // group of QSplitter::saveState() by splitter object name (see WindowPlacement).
    static inline const QString windowGeometryKey = QStringLiteral("windowGeometry");
    static inline const QString windowStateKey = QStringLiteral("windowState");
    static inline const QString windowSplittersGroup = QStringLiteral("windowSplitters");

    UserSettings()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Cueline"),
                    QStringLiteral("cueline"))
    {
    }
};
