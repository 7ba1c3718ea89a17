#pragma once

#include <QCoreApplication>
#include <QTimer>

/// A quit asks the application's event loop to end, which leaves Qt ending
/// every later modal loop at once; a loop of the application's own that ends
/// at once clears that for what runs next.
inline void clearApplicationQuit()
{
    if (!QCoreApplication::instance())
        return;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
