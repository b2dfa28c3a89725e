#pragma once

#include "model/subtitledata.h"

#include <QByteArray>
#include <QString>

// What a burn draws from a document: its lines as an ASS script in UTF-8 (SRT
// tags made override blocks, comment lines left out of the picture as players
// leave them), and the fonts folder a player would take beside its file.
namespace BurnScript {

QByteArray assScriptOf(const SubtitleData &data);

// The "fonts" folder beside |subtitlePath| when there is one; empty otherwise.
QString fontsFolderBeside(const QString &subtitlePath);

} // namespace BurnScript
