/*
 * Keeps a drop-down list just after the last item of a tool bar. The bar owns the box as its
 * child, and an event filter on the bar moves the box whenever the bar is resized, laid out or
 * shown. A user's choice goes to the callback, while show() refills the box in silence.
 */
#include "frame/toolbars/tool_bar_layer_list.h"

#include "frame/toolbars/tool_bar.h"

#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace sora {

namespace {

constexpr int kGap = 6;
constexpr int kWidth = 140;

} // namespace

ToolBarLayerList::ToolBarLayerList(ToolBar &bar, std::function<void(int entry)> chosen)
    : m_bar(bar), m_box(new QComboBox(&bar))
{
    m_box->setObjectName(QStringLiteral("PartsLayerCombo"));
    m_box->setFocusPolicy(Qt::NoFocus);
    m_box->setToolTip(QStringLiteral("階層リスト"));
    m_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_box->setMinimumContentsLength(8);
    // QComboBox::activated comes from user action alone, so filling the box from code does not
    // reach the callback.
    QObject::connect(m_box, &QComboBox::activated, this, [chosen = std::move(chosen)](int entry) {
        if (chosen)
            chosen(entry);
    });
    bar.installEventFilter(this);
    place();
}

void ToolBarLayerList::show(const QString &name, const QStringList &entries, int chosen)
{
    const QSignalBlocker blocker(m_box);
    m_box->setObjectName(name);
    m_box->clear();
    m_box->addItems(entries);
    m_box->setCurrentIndex(chosen);
}

bool ToolBarLayerList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_bar && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest
                              || event->type() == QEvent::Show))
        place();
    return QObject::eventFilter(watched, event);
}

void ToolBarLayerList::place()
{
    // After the bar's last item that takes room of its own.
    int right = ToolBar::Margin;
    for (int item = m_bar.itemCount() - 1; item >= 0; --item) {
        const QRect r = m_bar.itemRect(item);
        if (!r.isEmpty()) {
            right = r.right() + 1;
            break;
        }
    }
    // At a bar height of 30 the box gets at most 26; a hint of 22 gives height 22 and y 4.
    const int height = std::min(m_box->sizeHint().height(), std::max(1, m_bar.height() - 4));
    m_box->setGeometry(right + kGap, (m_bar.height() - height) / 2, kWidth, height);
}

} // namespace sora
