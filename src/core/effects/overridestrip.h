#pragma once

#include <QString>
#include <QStringView>

// The line text without its override blocks: every "{…}" that is closed goes,
// with what it holds; an unclosed "{" and the text after it stay.
QString withoutOverrideBlocks(QStringView lineText);
