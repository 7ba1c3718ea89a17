#include "common_dialog.h"

#include <QColorDialog>

namespace sora {

CommonDialog::CommonDialog()
{
    setRunner({});
}

void CommonDialog::setRunner(Runner runner)
{
    if (runner)
        m_runner = std::move(runner);
    else
        m_runner = [](QColorDialog &dialog) { return dialog.exec(); };
}

QColor CommonDialog::toQColor(quint32 bgr)
{
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}

quint32 CommonDialog::fromQColor(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return static_cast<quint32>(rgb.red()) | (static_cast<quint32>(rgb.green()) << 8)
           | (static_cast<quint32>(rgb.blue()) << 16);
}

bool CommonDialog::ShowColor()
{
    // The custom colours are one table for every colour dialog of the
    // process; each call starts it afresh.
    for (int i = 0; i < kCustomColourCount; ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::white));

    // Qt's own dialog: it shows the custom colours set above on every
    // platform, which a native one need not.
    QColorDialog dialog(m_owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor((m_flags & ColorInit) ? toQColor(m_color) : QColor(Qt::black));

    if (m_runner(dialog) != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.selectedColor().isValid() ? dialog.selectedColor() : dialog.currentColor();
    if (!chosen.isValid())
        return false;
    m_color = fromQColor(chosen);
    return true;
}

} // namespace sora
