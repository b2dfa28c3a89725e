#pragma once

#include "subtitledocument.h"

#include <QString>

// Makes every edit in its lifetime one undo step of its own named |name|, the
// name of the user action that makes them ("拆分字幕"). The step open before it
// is closed first, so nothing made earlier joins it.
class NamedEditStep
{
public:
    NamedEditStep(SubtitleDocument *document, const QString &name) : m_document(document)
    {
        m_document->closeStep();
        m_document->beginStep();
        m_document->nameStep(name);
    }
    ~NamedEditStep() { m_document->endStep(); }
    NamedEditStep(const NamedEditStep &) = delete;
    NamedEditStep &operator=(const NamedEditStep &) = delete;

private:
    SubtitleDocument *m_document;
};
