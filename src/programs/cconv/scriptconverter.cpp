#include "scriptconverter.h"

#include "convertiblechunk.h"

#include "batch/convertibletext.h"

#include <QIODevice>
#include <QThread>

#include <opencc/Config.hpp>
#include <opencc/Converter.hpp>

#include <algorithm>
#include <deque>
#include <future>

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

// Converts a chunk whole, or, should a marker not come back, part by part.
QByteArray convertChunk(const opencc::Converter &converter, const ConvertibleChunk &chunk)
{
    if (std::optional<QByteArray> out = chunk.joined(converter.Convert(chunk.convertible())))
        return *out;
    QList<std::string> parts = chunk.convertibleParts();
    for (std::string &part : parts)
        part = converter.Convert(part);
    return chunk.joinedParts(parts);
}

// Enough text per OpenCC call that the calls cost nothing beside the conversion,
// little enough that a few chunks in flight hold next to no memory.
constexpr qsizetype chunkBytes = 256 * 1024;

// OpenCC converts at some 7 MB a second; chunks go to a few threads side by side.
// (The batch tool runs a converter per core already, so a few are plenty.)
size_t chunksInFlight()
{
    return size_t(std::clamp(QThread::idealThreadCount(), 1, 4));
}

// A character that is part of no word in the dictionaries these conversions use,
// so that a row may be cut after it without changing how it converts: ASCII (only
// the Taiwan phrase table, which none of them uses, has words such as "U盤"),
// blanks and the punctuation that ends a clause.
bool endsAWord(QChar c)
{
    return c.unicode() < 0x80 || c.isSpace() || QStringView(u"，。！？、；：").contains(c);
}

// Where to cut the start of |text| that fits |room|: after its last character that
// ends a word, else after the first one beyond; the whole text when none does.
qsizetype cutFor(QStringView text, qsizetype room)
{
    for (qsizetype i = std::min(room, text.size()) - 1; i > 0; --i) {
        if (endsAWord(text.at(i)))
            return i + 1;
    }
    for (qsizetype i = room; i < text.size(); ++i) {
        if (endsAWord(text.at(i)))
            return i + 1;
    }
    return text.size();
}

// Chunks on their way through OpenCC on a few threads, written to the device in
// order. A failed write stops it: the device names the reason.
class ChunkQueue
{
public:
    ChunkQueue(const opencc::Converter &converter, QIODevice &device)
        : m_converter(converter), m_device(device)
    {
    }

    // Appends |text| to convert, sending full chunks on. Text begins after a line
    // end or a kept part, where a chunk may end; only text longer than a chunk is
    // cut, where a word ends. False once a write failed.
    bool appendConverted(QStringView text)
    {
        if (m_chunk.size() + text.size() > chunkBytes && !m_chunk.isEmpty() && !send())
            return false;
        while (text.size() > chunkBytes) {
            const qsizetype cut = cutFor(text, chunkBytes);
            m_chunk.appendConverted(text.left(cut));
            text = text.mid(cut);
            if (!send())
                return false;
        }
        m_chunk.appendConverted(text);
        return true;
    }

    void appendKept(QStringView text) { m_chunk.appendKept(text); }

    bool sendWhenFull() { return m_chunk.size() < chunkBytes || send(); }

    bool finish()
    {
        if (!m_chunk.isEmpty() && !send())
            return false;
        while (!m_pending.empty()) {
            if (!writeOldest())
                return false;
        }
        return true;
    }

private:
    bool send()
    {
        if (m_pending.size() >= chunksInFlight() && !writeOldest())
            return false;
        m_pending.push_back(std::async(std::launch::async, [this, chunk = std::move(m_chunk)] {
            return convertChunk(m_converter, chunk);
        }));
        m_chunk = ConvertibleChunk();
        return true;
    }

    bool writeOldest()
    {
        const QByteArray out = m_pending.front().get();
        m_pending.pop_front();
        return m_device.write(out) == out.size();
    }

    const opencc::Converter &m_converter;
    QIODevice &m_device;
    ConvertibleChunk m_chunk;
    std::deque<std::future<QByteArray>> m_pending;
};

// Appends the row of |text| at |begin|, with its line end, its kept parts as kept.
bool appendRow(ChunkQueue &queue, ConvertibleText::KeptRows &kept, QStringView text,
               qsizetype begin, const ConvertibleText::Row &row)
{
    const QStringView rowText = text.mid(begin, row.length);
    qsizetype at = 0;
    for (const ConvertibleText::Range &range : kept.keptIn(rowText)) {
        if (!queue.appendConverted(rowText.mid(at, range.begin - at)))
            return false;
        queue.appendKept(rowText.mid(range.begin, range.end - range.begin));
        at = range.end;
    }
    return queue.appendConverted(text.mid(begin + at, row.next - begin - at)) &&
           queue.sendWhenFull();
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

bool ScriptConverter::convertFile(QStringView text, QIODevice &device) const
{
    ConvertibleText::KeptRows kept(ConvertibleText::isAssScript(text));
    ChunkQueue queue(*m_converter, device);
    for (qsizetype begin = 0; begin < text.size();) {
        const ConvertibleText::Row row = ConvertibleText::rowAt(text, begin);
        if (!appendRow(queue, kept, text, begin, row))
            return false;
        begin = row.next;
    }
    return queue.finish();
}
