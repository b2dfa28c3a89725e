#pragma once

#include "audiopeaks.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// What reading a media file's audio gave: the peaks of what could be decoded and,
// when something went wrong, one line saying what, for the user.
struct AudioDecodeResult
{
    std::shared_ptr<const AudioPeaks> peaks; // null when no audio could be read
    QString message;                         // empty when the whole track was read
    bool cancelled = false;
};

// Decodes the first audio track of the media file at |path| (any container and
// codec FFmpeg reads) into peaks. Blocks; meant for a worker thread. Reports the
// share of the file read so far, 0 to 100, through |progress| on the calling
// thread, and stops soon after |cancel| becomes true. Damaged stretches are
// passed over as players do; a file that ends before the length it announces
// keeps the peaks read and says where it broke off.
AudioDecodeResult decodeAudioPeaks(const QString &path, const std::atomic<bool> &cancel,
                                   const std::function<void(int percent)> &progress = {});
