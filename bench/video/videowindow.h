#pragma once

#include "app/document.h"

#include <functional>
#include <memory>
#include <vector>

class MediaPanel;

// A document window shown on the display, as a user has it before opening a video.
// |fill| gives it its lines.
std::unique_ptr<Document> shownDocumentWindow(const std::function<void(Document &)> &fill);
MediaPanel *mediaPanelOf(const Document &window);

// The median of |values|, which must not be empty.
double median(std::vector<double> values);
