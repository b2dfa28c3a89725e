#pragma once

#include <QString>

// 双语设置: the style of the second text (副字幕) and how 合并双语 puts a pair of
// events back into one line. Two events with their two styles (the other ASS
// layout) are what 拆分双语 leaves; saving then writes them so. Kept in the user
// settings (UserSettings::bilingualGroup).
struct BilingualSettings
{
    enum class JoinLayout {
        StyleReset, // one event: main text, \N, {\r<style>}, second text
        Stacked,    // one event or SRT entry: main rows above second rows
    };

    QString secondStyle = QStringLiteral("英文");
    JoinLayout joinLayout = JoinLayout::StyleReset;

    static BilingualSettings load();
    void store() const;

    friend bool operator==(const BilingualSettings &, const BilingualSettings &) = default;
};
