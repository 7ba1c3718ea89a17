// qvrender: renders a ray-tracing snapshot (.qrb) with POV-Ray and shows
// the picture. Called by the program as: qvrender FILE.qrb -w W -h H.

#include "qvrender_app.h"
#include "render_arguments.h"

#include "core/basics/message_presenter.h"
#include "core/start/qt_translations.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qvrender"));
    sora::InstallQtTranslations(app);
    QString error;
    const auto request = qvrender::parseRenderArguments(QApplication::arguments().mid(1), &error);
    if (!request) {
        std::fprintf(stderr, "qvrender: %s\n%s\n", qPrintable(error), qPrintable(qvrender::renderUsage()));
        return qvrender::kExitBadArguments;
    }
    sora::DialogMessagePresenter presenter;
    qvrender::RenderServices services(presenter);
    return qvrender::runRender(*request, services);
}
