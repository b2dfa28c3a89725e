/*
 * Lets the user pick a conversion and a track, previews the result and writes it to the document
 * on acceptance. The dialog calls back into a lambda here for each refresh; it reads both combo
 * boxes, gets the matching converter from a cache that lives as long as run(), and returns the
 * changes. A converter that fails is caught in the lambda and noted in a local string, which is
 * checked after the first refresh, before the dialog opens.
 */
#include "conversiondialog.h"

#include "changepreview.h"

#include "app/document.h"
#include "chinese/bilingualsettings.h"
#include "chinese/chineseconverter.h"
#include "chinese/textchangestep.h"
#include "document/subtitledocument.h"
#include "model/usersettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QMessageBox>
#include <QVBoxLayout>

#include <exception>
#include <map>

namespace {

using Configuration = ChineseConverter::Configuration;

// Converters made once each, as the user tries configurations: loading OpenCC's
// dictionaries takes longer than converting a file.
class Converters
{
public:
    // The reference stays valid while others are added, because the map holds pointers. A
    // constructor that throws does so before emplace is entered, so nothing is stored and the next
    // call tries again.
    const ChineseConverter &of(Configuration configuration)
    {
        auto found = m_made.find(configuration);
        if (found == m_made.end())
            found = m_made.emplace(configuration, std::make_unique<ChineseConverter>(configuration))
                        .first;
        return *found->second;
    }

private:
    std::map<Configuration, std::unique_ptr<ChineseConverter>> m_made;
};

int storedConfiguration()
{
    // The stored number indexes the configurations array, so one outside it, for instance from a
    // longer list, falls back to 0.
    const int stored = UserSettings().value(UserSettings::chineseConversionKey, 0).toInt();
    return stored >= 0 && stored < int(std::size(ChineseConverter::configurations)) ? stored : 0;
}

} // namespace

namespace ConversionDialog {

int run(Document *window)
{
    SubtitleDocument *document = window->subtitles();
    Converters converters;
    auto *configurations = new QComboBox;
    configurations->setObjectName(QStringLiteral("configurationBox"));
    // Items go in array order, so the box's index can be used directly as an index into
    // configurations.
    for (Configuration configuration : ChineseConverter::configurations)
        configurations->addItem(ChineseConverter::labelOf(configuration) + QStringLiteral("（") +
                                ChineseConverter::nameOf(configuration) + QStringLiteral("）"));
    configurations->setCurrentIndex(storedConfiguration());
    auto *tracks = new QComboBox;
    tracks->setObjectName(QStringLiteral("trackBox"));
    tracks->addItems({QStringLiteral("全部文字"), QStringLiteral("只转换主字幕"),
                      QStringLiteral("只转换副字幕")});
    QString failure;
    // The lambda holds these locals by reference; they are declared before the dialog and so
    // outlive it.
    ChangePreviewDialog dialog(
        QStringLiteral("简繁转换"), document->array(), window->selectedRows(),
        [&](const std::vector<int> &rows) -> std::vector<TextChange> {
            const Configuration chosen =
                ChineseConverter::configurations[configurations->currentIndex()];
            try {
                const ChineseConverter &converter = converters.of(chosen);
                if (tracks->currentIndex() == 0)
                    return converter.changes(document->array(), rows);
                // Index 1 is the main track and 2 the second; the style naming the second track is
                // loaded anew for each preview.
                return converter.changesInTrack(document->array(), rows,
                                                tracks->currentIndex() == 1
                                                    ? BilingualText::Track::Main
                                                    : BilingualText::Track::Second,
                                                BilingualSettings::load().secondStyle);
            } catch (const std::exception &error) {
                // The exception must not pass through Qt's signal delivery, so it ends here and
                // the preview gets no changes.
                failure = QString::fromLocal8Bit(error.what());
                return {};
            }
        },
        window);
    dialog.setObjectName(QStringLiteral("conversionDialog"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("转换："), configurations);
    form->addRow(QStringLiteral("双语字幕："), tracks);
    // This hands the form and its two boxes to the dialog, which deletes them with itself.
    dialog.optionsLayout()->addLayout(form);
    QObject::connect(configurations, &QComboBox::currentIndexChanged, &dialog,
                     [&dialog] { dialog.refresh(); });
    QObject::connect(tracks, &QComboBox::currentIndexChanged, &dialog,
                     [&dialog] { dialog.refresh(); });
    dialog.refresh();
    // The first refresh has already tried the stored configuration, so a dictionary that can't be
    // loaded is reported without opening the dialog.
    if (!failure.isEmpty()) {
        QMessageBox::warning(window, QStringLiteral("简繁转换"),
                             QStringLiteral("无法载入 OpenCC 的转换词典：%1").arg(failure));
        return 0;
    }
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // Reached only on acceptance, so a cancelled try leaves the stored choice as it was.
    UserSettings().setValue(UserSettings::chineseConversionKey, configurations->currentIndex());
    // Writes the very changes the preview holds, without converting again.
    return applyTextChanges(*document, dialog.changes(), QStringLiteral("简繁转换"));
}

} // namespace ConversionDialog
