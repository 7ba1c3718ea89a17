#pragma once
// A picture's width and height in pixels: two boxes, each range-checked as
// every number box of the program is (a value outside the bounds is told and
// set to the nearer bound, text that is no number gets the starting value).

#include <QSize>
#include <QString>

class QFormLayout;
class QLineEdit;
class QWidget;

namespace sora {

class MessagePresenter;
class RangeLimitedInput;

class PixelSizeBoxes {
public:
    struct Labels {
        QString width, height;             ///< the rows' captions
        QString widthObject, heightObject; ///< the boxes' object names
    };

    /// Adds the two rows to `form`; the boxes belong to `owner` and start
    /// with `start`. Every side lies within [minimum, maximum].
    PixelSizeBoxes(QFormLayout &form, QWidget &owner, QSize start, int minimum, int maximum, const Labels &labels,
                   MessagePresenter &messages);

    /// The boxes checked once more (as when their dialog is confirmed) and their values.
    QSize size() const;
    QLineEdit *widthBox() const { return m_width; }
    QLineEdit *heightBox() const { return m_height; }

private:
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    RangeLimitedInput *m_widthCheck = nullptr;
    RangeLimitedInput *m_heightCheck = nullptr;
};

} // namespace sora
