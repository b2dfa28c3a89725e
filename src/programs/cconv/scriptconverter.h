#pragma once

#include "cconvoptions.h"

#include <QString>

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

    // |text| converted, keeping an ASS script's override blocks, Fontname fields
    // and embedded data as they are.
    QString convertFile(const QString &text) const;

private:
    std::shared_ptr<opencc::Converter> m_converter;
};
