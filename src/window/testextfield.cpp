/*
 * Passes the text from before an edit to the delegate while timeCaptureFlag is set.
 */
#include "testextfield.h"

#include "editing/timecaptureflag.h"

void TesTextField::textDidBeginEditing(const QString &before)
{
    if (timeCaptureFlag && m_delegate)
        m_delegate->setSelectTableViewValue(before);
}
