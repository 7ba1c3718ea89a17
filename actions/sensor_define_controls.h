#pragma once
// The controls of the sensor definition dialog, built and laid out once: the
// sensor list with 上へ/下へ, 追加 and 削除 at its right; the frame
// "センサー定義" with the name, the frame "センサー位置" with X, Y, Z and
// 幅, 奥行, 高さ, the frame "動作" with the four events and the frame
// "対象となるパーツ" with the target part; ﾌﾟﾚﾋﾞｭｰ, ＯＫ and ｷｬﾝｾﾙ at the
// bottom. No behaviour lives here; the dialog connects them.

#include <array>

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace sora {

class SensorDefineControls {
public:
    explicit SensorDefineControls(QDialog &dialog);

    QListWidget *SensorList = nullptr;
    std::array<QPushButton *, 2> SwapCommand{}; ///< 0 "上へ", 1 "下へ"
    QPushButton *AddCommand = nullptr;
    QPushButton *DelCommand = nullptr;

    QGroupBox *Frame1 = nullptr; ///< "センサー定義"
    QGroupBox *Frame4 = nullptr; ///< "センサー位置"
    QGroupBox *Frame2 = nullptr; ///< "動作"
    QGroupBox *Frame3 = nullptr; ///< "対象となるパーツ"
    QLineEdit *SensorNameText = nullptr;
    std::array<QLineEdit *, 3> PosText{};
    std::array<QLineEdit *, 3> SizeText{};
    std::array<QLabel *, 6> Label1{};
    std::array<QRadioButton *, 4> EventOption{};
    std::array<QRadioButton *, 2> PartsOption{}; ///< 0 "現在表示中パーツ", 1 "指定パーツ"
    QLineEdit *PartsIndexText = nullptr;
    QLineEdit *PartsNameText = nullptr;
    QPushButton *PartsCommand = nullptr;

    QPushButton *PreviewCommand = nullptr;
    QPushButton *OKCommand = nullptr;
    QPushButton *CancelCommand = nullptr;
};

} // namespace sora
