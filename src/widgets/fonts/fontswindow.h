#pragma once

#include "fonts/fontcheck.h"
#include "fonts/fontembedding.h"
#include "fonts/fontexport.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QTableWidget;
class SubtitleDocument;

// 工具 → 字体…: each font the document's script asks for, the installed face and
// file serving it, whether it was found (找到), stands in for another (替代) or is
// missing (缺失), on how many lines and with how many missing glyphs. The fonts can
// be collected or subset into a folder, or subset and embedded into the script's
// [Fonts] section as one undo step, optionally renamed with a prefix that the
// script's font names then take too. The work runs beside the window with a progress
// dialog; cancelling it leaves the script and the folder as they were.
class FontsWindow : public QDialog
{
    Q_OBJECT

public:
    explicit FontsWindow(SubtitleDocument *document, QWidget *parent = nullptr);
    ~FontsWindow() override;

signals:
    // A row was double-clicked: the first line (a row of the document) using its font.
    void lineRequested(int row);

private:
    void refresh();
    void fillTable();
    void collect();
    void subsetToFolder();
    void subsetAndEmbed();
    void exportToFolder(bool subsets);
    // Runs |work| on a thread of its own behind a progress dialog; nothing when the
    // user cancelled it.
    template <typename Result>
    std::optional<Result> runCancellable(const QString &label,
                                         const std::function<Result(const FontProgress &)> &work);
    // Whether the user, told that a licence forbids it, embeds or exports all the same.
    bool confirmLicence(const FontExport &report);
    void say(const QString &text);
    // The embedding and, with a prefix, the script's font names as one undo step.
    void adopt(const FontEmbed &embed, const QString &prefix);

    SubtitleDocument *m_document;
    std::unique_ptr<FontCatalog> m_catalog;
    FontCheck m_check;
    QTableWidget *m_table;
    QLabel *m_status;
    QLineEdit *m_prefix; // before the embedded subsets' names, and the script's; empty for none
};
