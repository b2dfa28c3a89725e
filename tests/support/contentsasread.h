#pragma once

#include "document/subtitledocument.h"

#include <utility>

// Gives a test's document other contents as a file read would give them: no undo
// step and nothing unsaved, unlike the document's setters, which are edits.
template <typename Change> void changeContentsAsRead(SubtitleDocument &document, Change change)
{
    SubtitleData data = document.data();
    change(data);
    document.replaceContents(std::move(data), document.file());
}
