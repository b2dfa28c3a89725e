/*
 * Sets up the document window and media panel the video benchmarks measure, and takes the median
 * of their samples.
 */
#include "videowindow.h"

#include "app/documentmedia.h"
#include "media/mediapanel.h"

#include <QtWidgets/qtestsupport_widgets.h>

#include <algorithm>
#include <cstdio>

std::unique_ptr<Document> shownDocumentWindow(const std::function<void(Document &)> &fill)
{
    auto window = std::make_unique<Document>();
    // The unique_ptr owns the window, so closing it must not delete it as well.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    fill(*window);
    window->resize(1280, 860);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        std::fprintf(stderr, "the document window was not shown on the display\n");
    return window;
}

// Loaded as the first video opened loads it.
MediaPanel *mediaPanelOf(const Document &window)
{
    window.findChild<DocumentMedia *>()->loadedPart();
    return window.findChild<MediaPanel *>();
}

double median(std::vector<double> values)
{
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2)
        return *middle;
    // Nothing before middle is larger, so the maximum there is the lower middle value: 4, 1, 3, 2
    // gives (3 + 2) / 2 = 2.5.
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}
