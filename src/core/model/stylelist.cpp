/*
 * Supplies the fallback style value: the 22 comma-separated fields after a style's name.
 */
#include "styleentry.h"

QString builtInDefaultStyleValue()
{
    return QStringLiteral(",微软雅黑 Bold,27,&H03FFFFFF,&H00000000,&H00000000,&H94000000,"
                          "-1,0,0,0,100,100,0,0,1,1,2,2,21,23,15,0");
}
