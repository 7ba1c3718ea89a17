#pragma once
// Answers the next modal dialog of a given type as a user would: once the
// dialog shows, `answer` fills it in and presses its buttons.

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

template <class D>
void answerNextDialog(std::function<void(D &)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}
