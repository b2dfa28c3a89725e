// Cutting the override block out of a line text and putting an edited one back.
#include "fuzzentries.h"
#include "fuzzinput.h"

#include "effects/overrideblock.h"

namespace FuzzEntries {

void overrideBlock(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    const QString lineText = input.text(0);
    const std::optional<OverrideBlock::Span> span = OverrideBlock::find(lineText);
    const QString block = OverrideBlock::extract(lineText);
    if (span) {
        FUZZ_CHECK(span->start >= 0 && span->length >= 2);
        FUZZ_CHECK(span->start + span->length <= lineText.size());
        FUZZ_CHECK(block.startsWith(u'{') && block.endsWith(u'}'));
    } else {
        FUZZ_CHECK(block.isEmpty());
    }
    // Handing the block back untouched leaves a text that starts with it as it was.
    if (span && span->start == 0)
        FUZZ_CHECK(OverrideBlock::putBack(lineText, block) == lineText);

    const QString edited = OverrideBlock::handBack(
        OverrideBlock::fieldText(OverrideBlock::fromEditorInput(input.text(1, block))));
    const QString result = OverrideBlock::putBack(lineText, edited);
    FUZZ_CHECK(result.startsWith(edited));
    // Only the old block goes: the rest of the text keeps its length.
    FUZZ_CHECK(result.size() == lineText.size() - (span ? span->length : 0) + edited.size());
}

} // namespace FuzzEntries
