#pragma once
// Collects the Qt log messages written while it lives, so that a test can
// check what was (or was not) logged.

#include <QList>
#include <QString>
#include <QtGlobal>

namespace sora::test {

class MessageCapture {
public:
    struct Message {
        QtMsgType type;
        QString category;
        QString text;
    };

    MessageCapture() : m_previous(qInstallMessageHandler(&MessageCapture::handler)) { current() = this; }
    ~MessageCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    const QList<Message> &messages() const { return m_messages; }

    /// The messages of `category`.
    QList<Message> inCategory(const QString &category) const
    {
        QList<Message> found;
        for (const Message &m : m_messages)
            if (m.category == category)
                found << m;
        return found;
    }

private:
    static MessageCapture *&current()
    {
        static MessageCapture *capture = nullptr;
        return capture;
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (MessageCapture *c = current())
            c->m_messages << Message{type, QString::fromUtf8(context.category ? context.category : ""), text};
    }

    QtMessageHandler m_previous;
    QList<Message> m_messages;
};

} // namespace sora::test
