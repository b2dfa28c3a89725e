/*
 * Turns a header's two play-size fields into a usable coordinate space and finds where a line's
 * alignment and margins put its anchor.
 */
#include "playarea.h"

#include "model/leadinginteger.h"

namespace {

int sizeOf(const ScriptInfo::Field &field)
{
    return field ? qMax(0, leadingInteger(*field)) : 0;
}

} // namespace

PlayArea PlayArea::of(const ScriptInfo &info)
{
    const int x = sizeOf(info.scriptInfoX);
    const int y = sizeOf(info.scriptInfoY);
    if (x > 0 && y > 0)
        return {x, y};
    // A width of 640 gives 480; a width of 1 would give 0, so it is raised to 1.
    if (x > 0)
        return {x, x == 1280 ? 1024 : qMax(1, int(x * 3LL / 4))};
    if (y > 0)
        return {y == 1024 ? 1280 : qMax(1, int(y * 4LL / 3)), y};
    return {};
}

QPoint PlayArea::anchor(int alignment, int marginL, int marginR, int marginV) const
{
    if (alignment < 1 || alignment > 9)
        alignment = 2;
    const int column = (alignment - 1) % 3; // 0 left, 1 centre, 2 right
    const int row = (alignment - 1) / 3;    // 0 bottom, 1 middle, 2 top
    // Margins of 20 and 40 in a width of 384 give 182, not 192: unequal margins shift the centre.
    int x = (marginL + width - marginR) / 2;
    if (column == 0)
        x = marginL;
    else if (column == 2)
        x = width - marginR;
    int y = height / 2;
    if (row == 0)
        y = height - marginV;
    else if (row == 2)
        y = marginV;
    return {x, y};
}
