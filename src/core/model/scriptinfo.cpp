/*
 * Pairs the header row keys with pointers to ScriptInfo members, so that code can loop over the
 * fields instead of naming them.
 */
#include "scriptinfo.h"

const std::array<ScriptInfo::Key, 13> &ScriptInfo::keys()
{
    // Built once, on the first call, and alive until the program ends, so callers may hold the
    // reference. The keys include their colon, and the array size must match the Key count
    // declared in the header.
    static const std::array<Key, 13> table = {{
        {"Title:", &ScriptInfo::scriptInfoTitle},
        {"Original Script:", &ScriptInfo::scriptInfoScript},
        {"Original Translation:", &ScriptInfo::scriptInfoTranslation},
        {"Original Timing:", &ScriptInfo::scriptInfoTime},
        {"Original Editing:", &ScriptInfo::scriptInfoEdit},
        {"Script Updated By:", &ScriptInfo::scriptInfoUpdate},
        {"Update Details:", &ScriptInfo::scriptInfoDetail},
        {"Collisions:", &ScriptInfo::scriptInfoCollisions},
        {"PlayResX:", &ScriptInfo::scriptInfoX},
        {"PlayResY:", &ScriptInfo::scriptInfoY},
        {"Synch Point:", &ScriptInfo::scriptInfoSynch},
        {"WrapStyle:", &ScriptInfo::scriptInfoWrap},
        {"ScaledBorderAndShadow:", &ScriptInfo::scriptInfoShaow},
    }};
    return table;
}
