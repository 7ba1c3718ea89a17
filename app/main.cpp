// Starts the program: for now a window with the engine's four drawing panes,
// showing the document named on the command line, if any.

#include "panes/pane_surface.h"
#include "qvi.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QWidget>

namespace {

class PaneWindow : public QWidget {
public:
    PaneWindow()
    {
        auto *grid = new QGridLayout(this);
        grid->setSpacing(2);
        grid->setContentsMargins(2, 2, 2, 2);
        // Front and side on top, top view and perspective below.
        const int cells[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (int pane = 0; pane < 4; ++pane) {
            m_panes[pane] = new sora::PaneSurface(pane, this);
            grid->addWidget(m_panes[pane], cells[pane][0], cells[pane][1]);
            Qvi_InitDraw(m_panes[pane], pane);
        }
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        int s[8];
        for (int pane = 0; pane < 4; ++pane) {
            s[2 * pane] = m_panes[pane]->width();
            s[2 * pane + 1] = m_panes[pane]->height();
        }
        Qvi_SetClippingVolume(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    }

private:
    sora::PaneSurface *m_panes[4] = {};
};

} // namespace

int main(int argc, char *argv[])
{
    sora::PaneSurface::setDefaultFormat();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("soraberuta"));

    Qvi_Initialize();
    Qvi_SetGridMode(11);
    PaneWindow window;
    window.setWindowTitle(QStringLiteral("ソラベルタ2004"));
    window.resize(1280, 800);

    const QStringList args = app.arguments();
    if (args.size() > 1) {
        QString comment;
        int width = 0, height = 0, bits = 0, offset = 0, flags = 0;
        if (Qvi_GetBmpSize(args[1], width, height, bits, offset) != 0
            || Qvi_LoadFile(-1, args[1], comment, offset, flags) != 0)
            QMessageBox::warning(nullptr, QStringLiteral("ソラベルタ2004"),
                                 QStringLiteral("読み込みに失敗しました"));
    }
    window.show();
    window.resize(window.size()); // lays out the panes before the first fit
    int s[8];
    const auto panes = window.findChildren<sora::PaneSurface *>();
    for (auto *p : panes) {
        s[2 * p->pane()] = p->width();
        s[2 * p->pane() + 1] = p->height();
    }
    Qvi_SetClippingVolume(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    Qvi_ViewWholePerspective(1, 0, 1.0f);
    Qvi_ViewWholeOrthogonal(1);
    for (int pane = 0; pane < 4; ++pane)
        Qvi_Draw(pane);
    return app.exec();
}
