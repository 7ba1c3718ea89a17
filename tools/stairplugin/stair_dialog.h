#pragma once
// "階段": the stair plug-in's window, where the user sets the rise, run and
// width of the steps and their number.

#include "stair_parameters.h"

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;

namespace stair {

class StairDialog : public QDialog {
public:
    explicit StairDialog(const StairParameters &start, QWidget *parent = nullptr);
    StairParameters parameters() const;

private:
    QDoubleSpinBox *m_rise = nullptr;
    QDoubleSpinBox *m_run = nullptr;
    QDoubleSpinBox *m_width = nullptr;
    QSpinBox *m_steps = nullptr;
};

} // namespace stair
