/*
 * Shows an error in a modal warning box, or prints it when no widget application exists to carry
 * one.
 */
#include "core/basics/fatal_error_presenter.h"

#include "core/basics/message_box_owner.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace sora {

void MessageBoxFatalErrorPresenter::showError(const QString &title, const QString &text)
{
    // The cast gives null both without any application object and with one that has no widgets.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n%s\n", title.toLocal8Bit().constData(),
                     text.toLocal8Bit().constData());
        return;
    }
    QMessageBox *box = newMessageBox();
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(title);
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    execMessageBox(box);
}

} // namespace sora
