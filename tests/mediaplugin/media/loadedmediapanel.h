#pragma once

#include "app/documentmedia.h"
#include "media/mediapanel.h"

#include <memory>

// The media panel of |window|, loaded as the first video or sound opened loads it.
inline MediaPanel *loadedMediaPanel(QObject *window)
{
    window->findChild<DocumentMedia *>()->loadedPart();
    return window->findChild<MediaPanel *>();
}

template <class Window> MediaPanel *loadedMediaPanel(const std::unique_ptr<Window> &window)
{
    return loadedMediaPanel(window.get());
}
