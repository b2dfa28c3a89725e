#pragma once

#include "cconvoptions.h"

#include <QString>
#include <QStringView>

class QIODevice;

#include <memory>

namespace opencc {
class Converter;
}

// Converts Chinese text to one target script with OpenCC:
//   mainland: Hong Kong and Taiwan variants mapped back, then traditional to
//             simplified (OpenCC's HKVariantsRev*, TWVariantsRev*, TS* dictionaries),
//             so traditional text of any region becomes simplified;
//   Taiwan:   OpenCC's s2tw.json (characters and Taiwan variants, no vocabulary change);
//   Hong Kong: OpenCC's s2hk.json.
class ScriptConverter
{
public:
    // Throws std::exception when OpenCC cannot load its dictionaries.
    explicit ScriptConverter(CconvOptions::Target target);
    ~ScriptConverter();

    QString convert(const QString &text) const;

    // Writes |text| converted, as UTF-8, to |device| a chunk of rows at a time,
    // keeping override blocks, an ASS script's Fontname fields and embedded data, and
    // NUL characters as they are. False when a write failed (the device then names
    // the reason). Throws what OpenCC throws.
    bool convertFile(QStringView text, QIODevice &device) const;

private:
    std::shared_ptr<opencc::Converter> m_converter;
};
