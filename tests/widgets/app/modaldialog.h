#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal dialog the code under test opens (and waits in): |answer|
// runs on it once it is shown, as a user would act on it.
inline void answerNextModal(std::function<void(QWidget *)> answer, int triesLeft = 200)
{
    QTimer::singleShot(10, [answer = std::move(answer), triesLeft]() mutable {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible())
            answer(modal);
        else if (triesLeft > 0)
            answerNextModal(std::move(answer), triesLeft - 1);
    });
}
