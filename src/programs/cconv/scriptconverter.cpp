#include "scriptconverter.h"

#include "batch/convertibletext.h"

#include <opencc/Config.hpp>
#include <opencc/Converter.hpp>

namespace {

// A group of two OpenCC dictionaries as one step of a conversion chain.
QByteArray dictionaryGroup(const char *phrases, const char *characters)
{
    return QByteArray(R"({"dict":{"type":"group","dicts":[{"type":"ocd2","file":")") + phrases +
           R"("},{"type":"ocd2","file":")" + characters + R"("}]}})";
}

// Traditional text of any region to simplified: the regional variants are first
// mapped to OpenCC's standard forms, which its traditional-to-simplified tables know.
std::string anyTraditionalToSimplified()
{
    const QByteArray json =
        R"({"name":"Traditional Chinese (any region) to Simplified Chinese",)"
        R"("segmentation":{"type":"mmseg","dict":{"type":"ocd2","file":"TSPhrases.ocd2"}},)"
        R"("conversion_chain":[)" +
        dictionaryGroup("HKVariantsRevPhrases.ocd2", "HKVariantsRev.ocd2") + ',' +
        dictionaryGroup("TWVariantsRevPhrases.ocd2", "TWVariantsRev.ocd2") + ',' +
        dictionaryGroup("TSPhrases.ocd2", "TSCharacters.ocd2") + "]}";
    return json.toStdString();
}

std::shared_ptr<opencc::Converter> makeConverter(CconvOptions::Target target)
{
    opencc::Config config;
    switch (target) {
    case CconvOptions::Target::Mainland:
        // An empty folder makes OpenCC look for the dictionaries in its own data folder.
        return config.NewFromString(anyTraditionalToSimplified(), "");
    case CconvOptions::Target::Taiwan:
        return config.NewFromFile("s2tw.json");
    case CconvOptions::Target::HongKong:
        break;
    }
    return config.NewFromFile("s2hk.json");
}

} // namespace

ScriptConverter::ScriptConverter(CconvOptions::Target target) : m_converter(makeConverter(target))
{
}

ScriptConverter::~ScriptConverter() = default;

QString ScriptConverter::convert(const QString &text) const
{
    return QString::fromStdString(m_converter->Convert(text.toStdString()));
}

QString ScriptConverter::convertFile(const QString &text) const
{
    const bool assScript = ConvertibleText::isAssScript(text);
    QString out;
    out.reserve(text.size());
    for (const ConvertibleText::Piece &piece : ConvertibleText::pieces(text, assScript)) {
        const QString run = text.mid(piece.start, piece.length);
        out += piece.convert ? convert(run) : run;
    }
    return out;
}
