#pragma once

#include "formats/outputencoding.h"
#include "formats/subtitleformat.h"
#include "model/subtitledata.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// The formats the file dialogs offer, and the question asked before a file is
// written in a format that cannot hold all the document has.
namespace SaveFormatChoice {

// "SRT 字幕 (*.srt)", "ASS 字幕 (*.ass)", "WebVTT 字幕 (*.vtt)"…, one per format.
QStringList saveFilters();
QString filterOf(SubtitleFormat format);
// The format of one of saveFilters(); ASS for any other text.
SubtitleFormat formatOfFilter(const QString &filter);
// The open dialog's: every subtitle file, then each format, then all files.
QString openFilter();

// Says what |format| would lose of |data| and asks whether to write it all the same
// (继续保存 or 取消). True without asking when nothing would be lost.
bool confirmLosses(QWidget *parent, const SubtitleData &data, SubtitleFormat format);

// Shows |chosen| in the window's save-encoding pop-up; for a format written only in
// UTF-8 the pop-up shows UTF-8 and takes no other choice, saying why.
void showSaveEncoding(QComboBox *popup, SubtitleFormat format, OutputEncoding chosen);

} // namespace SaveFormatChoice
