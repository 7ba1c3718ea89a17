// bare_window: shows an empty window of the main window's default size and
// prints "window shown" once the event loop has taken over after show(),
// then stays up until it is ended from outside.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare_window"));
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, [] {
        std::fputs("window shown\n", stdout);
        std::fflush(stdout);
    });
    return app.exec();
}
