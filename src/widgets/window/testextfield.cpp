/*
 * Passes the text from before an edit to the delegate while its flag is set.
 */
#include "testextfield.h"

void TesTextField::textDidBeginEditing(const QString &before)
{
    if (m_delegate && m_delegate->timeCaptureFlag())
        m_delegate->setSelectTableViewValue(before);
}
